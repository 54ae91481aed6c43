/*
 * Checks the loading screen that covers a scene switch: fade in, hold, activate the new scene,
 * fade out, then report the end. The fixture registers two small scenes and starts in the first,
 * and Follow records one Sample a frame until the manager is idle. Tests read the order and timing
 * of the phases from those samples. Further cases cover a paused game, an unknown scene, a second
 * request, a missing manager and the start-up path. The last part opens the game's registered
 * scenes in the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LoadingFixture.h"
#include "app/AndroidBackButtonHandler.h"
#include "app/GameInstance.h"
#include "app/LoadingManager.h"
#include "app/LoadingManagerExtension.h"
#include "app/LoadingScenes.h"
#include "app/SceneEnums.h"
#include "app/UILoadingInformation.h"
#include "board/GameManager.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"

namespace {

// What the loading looked like in one frame.
struct Sample {
    // Measured from the start of Follow, so Follow has to be called right after the request for
    // the times to mean this.
    double time;  // real seconds since the load was asked for
    float alpha;
    float progress;
    LoadingManager::LoadingState state;
    std::string scene;
};

class LoadingScreen : public LoadingFixture {
protected:
    LoadingScreen() {
        engine->scenes().Register("Start", [](Engine& e, Scene&) { e.CreateObject("start"); });
        // Counts its builds, so that a scene loaded twice is noticed even though the active name
        // would be the same.
        engine->scenes().Register("Scene-Dev", [this](Engine& e, Scene&) {
            e.CreateObject("board");
            builds += 1;
        });
        engine->scenes().LoadSceneNow("Start");
    }

    // Frames until the loading manager is idle again (at most `limit` seconds).
    std::vector<Sample> Follow(double limit = 5.0) {
        std::vector<Sample> samples;
        const double t0 = Now();
        while (Now() - t0 < limit) {
            Frame();
            LoadingManager* m = LoadingManager::Instance();
            samples.push_back({Now() - t0, m ? m->Alpha() : 0.0f, m ? m->Progress() : 0.0f,
                               m ? m->State() : LoadingManager::LoadingState::Idle,
                               engine->scenes().GetActiveScene().name});
            if (!m || !m->IsLoading()) {
                break;
            }
        }
        return samples;
    }
    std::string Active() const { return engine->scenes().GetActiveScene().name; }

    int builds = 0;
};

TEST_F(LoadingScreen, CoversTheSwitchForAtLeastOneSecondThenFadesOut) {
    LoadingManager& manager = LoadingManager::Create(*engine);
    int begins = 0;
    int ends = 0;
    std::string sceneAtEnd;
    // The end callback notes the active scene at the moment it runs, which shows that the switch
    // came before it.
    LoadingManagerExtension::ExecuteLoading(
        manager, "Scene-Dev", [&] { begins += 1; },
        [&] {
            ends += 1;
            sceneAtEnd = Active();
        });
    // The screen has to be up within the call itself, before a frame has run.
    EXPECT_TRUE(manager.IsScreenShown());
    std::vector<Sample> samples = Follow();
    ASSERT_FALSE(samples.empty());

    // Negative means not seen yet, so each time is taken from the first matching sample.
    double covered = -1.0;
    double activated = -1.0;
    for (const Sample& s : samples) {
        if (covered < 0 && s.alpha >= 1.0f) {
            covered = s.time;
        }
        if (activated < 0 && s.scene == "Scene-Dev") {
            activated = s.time;
            // The old scene is never seen: the screen is fully up when the new one appears.
            EXPECT_FLOAT_EQ(s.alpha, 1.0f);
        }
        // While the manager holds, the bar waits at HeldProgress and the old scene stays active
        // underneath.
        if (s.state == LoadingManager::LoadingState::Holding) {
            EXPECT_FLOAT_EQ(s.progress, LoadingManager::HeldProgress);
            EXPECT_EQ(s.scene, "Start");
        }
    }
    EXPECT_NEAR(covered, 0.2, 0.05);  // alpha rises 5 per second
    // The minimum second counts from full cover, not from the request: 0.2 s of fade plus 1.0 s,
    // less 0.05 s of tolerance, gives 1.15 s.
    EXPECT_GE(activated, 1.0 + 0.2 - 0.05);
    EXPECT_LT(activated, 1.4);
    // Fade-out takes another 0.2 s, then the screen hides and the end callback runs.
    EXPECT_NEAR(samples.back().time - activated, 0.2, 0.05);
    EXPECT_FALSE(manager.IsScreenShown());
    EXPECT_FLOAT_EQ(manager.Alpha(), 0.0f);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(sceneAtEnd, "Scene-Dev");
    EXPECT_EQ(builds, 1);
    // The screen outlives the scene it covered.
    EXPECT_EQ(LoadingManager::Instance(), &manager);
}

TEST_F(LoadingScreen, TheProgressBarFillsWhileTheSceneLoads) {
    LoadingManager& manager = LoadingManager::Create(*engine);
    UILoadingInformation* info = manager._UILoadingInformation.get();
    ASSERT_NE(info, nullptr);
    LoadingManagerExtension::ExecuteLoading(manager, "Scene-Dev", "Parking the cars");
    EXPECT_EQ(info->_TextInformation->text, "Parking the cars");
    std::vector<float> fills;
    // Samples after each frame, including the one in which loading ends, so the last fill is the
    // finished bar.
    while (manager.IsLoading()) {
        Frame();
        fills.push_back(info->Progress());
    }
    ASSERT_GE(fills.size(), 3u);
    // Sorted fills mean the bar never moves back.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    // At least one value strictly between 0 and 1 is needed; a bar that jumps from empty to full
    // would pass the sorted check.
    EXPECT_GT(std::count_if(fills.begin(), fills.end(), [](float f) { return f > 0 && f < 1; }), 0);
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
}

TEST_F(LoadingScreen, FinishesWhileTheGameIsPaused) {
    LoadingManager& manager = LoadingManager::Create(*engine);
    // With a time scale of 0 scaled time stands still, so fades and hold must run on real time to
    // finish. A whole load takes about 0.2 + 1.0 + 0.2 = 1.4 s, well inside the 3 s allowed.
    engine->time().timeScale = 0.0f;
    LoadingManagerExtension::ExecuteLoading(manager, SceneEnums::SceneID::SceneDev);
    Follow(3.0);
    EXPECT_FALSE(manager.IsLoading());
    EXPECT_EQ(Active(), "Scene-Dev");
}

TEST_F(LoadingScreen, AnUnknownSceneUncoversTheOldOneAndEnds) {
    LoadingManager& manager = LoadingManager::Create(*engine);
    int ends = 0;
    // The fixture registers just "Start" and "Scene-Dev", so this id leads to a scene the engine
    // cannot load. The end callback still has to run, or a caller waiting for it would be stuck,
    // and the error log must name the scene.
    LoadingManagerExtension::ExecuteLoading(manager, SceneEnums::SceneID::ChallengeMain,
                                            [&] { ends += 1; });
    Follow(3.0);
    EXPECT_FALSE(manager.IsLoading());
    EXPECT_FALSE(manager.IsScreenShown());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Active(), "Start");
    EXPECT_FALSE(log.Find(LogLevel::Error, {"Main"}).empty());
}

TEST_F(LoadingScreen, ASecondRequestDuringALoadIsRefused) {
    LoadingManager& manager = LoadingManager::Create(*engine);
    int firstEnds = 0;
    int secondEnds = 0;
    LoadingManagerExtension::ExecuteLoading(manager, "Scene-Dev", nullptr, [&] { firstEnds += 1; });
    // At 0.3 s the screen is fully up but the switch, due after about 1.2 s, has not happened, so
    // the second request meets a load in progress.
    Run(0.3);
    LoadingManagerExtension::ExecuteLoading(manager, "Start", nullptr, [&] { secondEnds += 1; });
    Follow();
    EXPECT_EQ(Active(), "Scene-Dev");
    EXPECT_EQ(firstEnds, 1);
    // A refused request gets no end callback, and the first load carries on to its own scene.
    EXPECT_EQ(secondEnds, 0);
    EXPECT_EQ(builds, 1);
}

TEST_F(LoadingScreen, WithoutALoadingManagerTheSceneLoadsDirectly) {
    std::vector<std::string> calls;
    LoadingManager* used = LoadingManagerExtension::ExecuteLoading(
        "Scene-Dev", [&] { calls.push_back("start"); }, [&] { calls.push_back("end"); }, "");
    // The overload without a manager argument returns the manager it used, so null tells the
    // caller that no screen was involved.
    EXPECT_EQ(used, nullptr);
    // Both callbacks have run, in order, by the time the call returns; the active scene is checked
    // one frame later.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
    EXPECT_FALSE(
        log.Find(LogLevel::Info, {"[Loading Manager] Loading with default scene load system!"})
            .empty());
    Frame();
    EXPECT_EQ(Active(), "Scene-Dev");
}

TEST_F(LoadingScreen, TheStartUpLoaderOpensItsSceneThroughTheScreen) {
    LoadingManager::Create(*engine);
    // The test names no scene here: GameInstance asks for the load itself when it starts, which
    // takes one frame.
    engine->CreateObject("GameInstance").AddComponent<GameInstance>();
    Frame();  // GameInstance starts
    ASSERT_NE(LoadingManager::Instance(), nullptr);
    EXPECT_TRUE(LoadingManager::Instance()->IsLoading());
    Follow();
    EXPECT_EQ(Active(), "Scene-Dev");
}

TEST(SceneTable, NamesEveryId) {
    EXPECT_EQ(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev), "Scene-Dev");
    EXPECT_EQ(SceneEnums::GetSceneString(SceneEnums::SceneID::Mode2), "1_GameScene");
    EXPECT_EQ(SceneEnums::GetSceneString(SceneEnums::SceneID::Mode3), "CS_Game");
    // Values outside the table give an empty name instead of reading past it, on the high and the
    // negative side.
    EXPECT_EQ(SceneEnums::GetSceneString(static_cast<SceneEnums::SceneID>(7)), "");
    EXPECT_EQ(SceneEnums::GetSceneString(static_cast<SceneEnums::SceneID>(-1)), "");
}

}  // namespace

namespace {

TEST_F(LoadingFixture, TheBuildStartsInTheInitSceneAndOpensTheBoardBehindTheScreen) {
    ASSERT_TRUE(dataLoaded);
    LoadingScenes::RegisterAll(*engine);
    ASSERT_TRUE(engine->scenes().LoadSceneNow(LoadingScenes::kFirstScene));
    ASSERT_NE(LoadingManager::Instance(), nullptr);
    ASSERT_NE(ApplicationManager::Instance(), nullptr);
    // Half a second falls in the hold, with the first scene still active under the screen. The
    // next 1.5 s bring the total to 2.0 s, past the roughly 1.4 s a load takes.
    Run(0.5);
    EXPECT_EQ(engine->scenes().GetActiveScene().name, LoadingScenes::kFirstScene);
    EXPECT_TRUE(LoadingManager::Instance()->IsScreenShown());
    Run(1.5);
    EXPECT_EQ(engine->scenes().GetActiveScene().name, "Scene-Dev");
    EXPECT_FALSE(LoadingManager::Instance()->IsLoading());
    EXPECT_NE(GameManager::Instance(), nullptr);
    // The persistent objects are not made twice by the board scene.
    EXPECT_EQ(engine->FindObjectsOfType<ApplicationManager>().size(), 1u);
    EXPECT_EQ(engine->FindObjectsOfType<LoadingManager>().size(), 1u);
    EXPECT_EQ(engine->FindObjectsOfType<AndroidBackButtonHandler>().size(), 1u);
}

}  // namespace
