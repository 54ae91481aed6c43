// The zig-zag challenge in-process: the run's score rules (speed-ups with the remainder
// carried, one end per run, the target), and the scene's small components — clean-up,
// decoration variety, the sound button, the time-of-day variants, the music kept across
// restarts, real-time panel animation and the garage with its one-batch purchase.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../platform/LogCapture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/GameData.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/memory/MemoryPreferenceStore.h"
#include "zigzag/ZIRAnimateUI.h"
#include "zigzag/ZIRGameController.h"
#include "zigzag/ZIRGlobalMusic.h"
#include "zigzag/ZIRRandomizeTransform.h"
#include "zigzag/ZIRRemoveAfterDistance.h"
#include "zigzag/ZIRRemoveAfterTime.h"
#include "zigzag/ZIRShop.h"
#include "zigzag/ZIRSwitchObjects.h"
#include "zigzag/ZIRToggleSound.h"

namespace {

// Runs the zig-zag challenge's controller and scene components inside a real engine, fed by an
// in-memory store, a hand-moved clock and a seeded random source, so results repeat from run to
// run. A test passes a builder to Open, which loads the scene "Here", lets the registered callback
// run the builder and steps one frame. The test then calls the component or steps frames with Run,
// and reads public fields and the stored values. The time scale is global to the process, so each
// fixture puts it back to 1 on the way out.
bool Same(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// An engine on an in-memory save with a seeded random source and 1/60 s frames; each test
// builds what it needs in the scene "Here".
class ZigzagParts : public ::testing::Test {
protected:
    // Run counts frames with a literal 60, so a different frame length here needs the same change
    // there.
    static constexpr float kFrame = 1.0f / 60.0f;

    // Members are built in their declared order, so the store, clock and random source exist
    // before the engine receives their addresses. The scene callback reads build at load time,
    // which lets one registered scene show a different set-up on each Open.
    ZigzagParts()
        : clock(DateTime::FromFields(2026, 1, 1, 0, 0, 0)),
          random(5),
          engine(std::make_unique<Engine>(Engine::Services{&clock, &random, &store})) {
        // Calling an empty std::function throws, so a load without a builder gives an empty scene
        // instead.
        engine->scenes().Register("Here", [this](Engine& e, Scene&) {
            if (build) {
                build(e);
            }
        });
        // An empty place to go to, for tests about what remains after leaving "Here".
        engine->scenes().Register("Elsewhere", [](Engine&, Scene&) {});
    }
    // The engine goes first, while everything it points to is still there. Left to member order,
    // build would be destroyed before the engine whose scene callback reads it. The time scale
    // outlives the engine and would otherwise carry over into the next test.
    ~ZigzagParts() override {
        engine->Shutdown();
        engine.reset();
        Time::SetTimeScale(1.0f);
    }
    // The builder stays in build, so a later plain load of "Here" runs it again. Locals it
    // captures by reference must therefore outlive any such reload.
    void Open(std::function<void(Engine&)> builder) {
        build = std::move(builder);
        engine->scenes().LoadSceneNow("Here");
        Frame();
    }
    // The engine sees the clock as it stood before the frame; the clock then moves by the same
    // length, so both kinds of time stay in step.
    void Frame() {
        engine->Frame(kFrame);
        clock.Advance(kFrame);
    }
    // Adding 0.5 before the cut rounds to the nearest frame, so a product just under a whole
    // number loses none: 0.25 s is 15 frames, 0.4 s is 24.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            Frame();
        }
    }
    // Asks by name each time, because a kept pointer could dangle once the component under test
    // removes its object.
    bool Alive(const std::string& name) const { return engine->Find(name) != nullptr; }

    // Declared ahead of the engine, so it is in place from the engine's construction to its
    // shutdown.
    LogCapture log;
    // The engine is given the addresses of this and the next two members; they must stay declared
    // above it.
    MemoryPreferenceStore store;
    ManualClock clock;
    SeededRandom random;
    std::unique_ptr<Engine> engine;
    std::function<void(Engine&)> build;
};

// ---- Score rules ------------------------------------------------------------------------------

class ZigzagScore : public ZigzagParts {
protected:
    // A controller with no road and no car: only the score rules act.
    // The coin units come from the designer tables.
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so an unreadable table shows its own error
        // and not a wrong payout.
        std::string error;
        ASSERT_TRUE(GameData::LoadAll(LAPYARD_SOURCE_DIR "/data", error)) << error;
    }
    // The level is stored before the scene opens, so the controller finds it when it starts. The
    // reference belongs to the loaded scene: take a new one after each further call.
    ZIRGameController& Game(int level = 1) {
        store.SetInt("Mode3Level", level);
        ZIRGameController* made = nullptr;
        Open([&made](Engine& e) {
            made = e.CreateObject("Zigzag.GameController").AddComponent<ZIRGameController>();
        });
        return *made;
    }
};

TEST(ZigzagTarget, GrowsWithTheLevelAsTheTableSays) {
    EXPECT_EQ(ZIRGameController::ScoreToWin(1), 443);
    EXPECT_EQ(ZIRGameController::ScoreToWin(2), 486);
    EXPECT_EQ(ZIRGameController::ScoreToWin(29), 1656);
    EXPECT_EQ(ZIRGameController::ScoreToWin(30), 1700);
}

// The car is counted from zero, so car 0 multiplies by one: 500 * 1 * 30 is 15 000, returned as
// 15.0 with unit 1. Each unit stands for a factor of 1000.
TEST_F(ZigzagScore, APayoutIsScoreTimesCarTimesThirtyWithoutOverflow) {
    double value = 0.0;
    int unit = 0;
    ZIRGameController::Payout(500, 0, value, unit);
    EXPECT_DOUBLE_EQ(value, 15.0);
    EXPECT_EQ(unit, 1);
    // 2 000 000 points with the 40th car is 2.4 billion coins: past what 32 bits hold.
    ZIRGameController::Payout(2000000, 39, value, unit);
    EXPECT_DOUBLE_EQ(value, 2.4);
    EXPECT_EQ(unit, 3);
}

// One call to ChangeScore gives at most one speed-up, however large the change. What is left stays
// in the counter and can trigger the next one on a later call, even one that adds 0.
TEST_F(ZigzagScore, SpeedUpsComeEveryFiveHundredPointsWithTheRemainderCarried) {
    struct Case {
        const char* name;
        std::vector<int> changes;
        int speedUps;
        int toward;  // points counted toward the next speed-up
    };
    // 499 + 1 reaches 500 exactly, which counts and leaves 0. A change of 1100 takes off 500 once
    // and leaves 600; the following 0 takes off another 500 and leaves 100. 250 + 249 stops one
    // point short.
    const std::vector<Case> cases = {
        {"499 then 1", {499, 1}, 1, 0},
        {"one change of 1100", {1100}, 1, 600},
        {"1100 then 0", {1100, 0}, 2, 100},
        {"below", {250, 249}, 0, 499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZIRGameController& game = Game(30);  // a target of 1700 lies beyond every case
        game.scoreToWin = 0;                 // no target: only the speed-ups
        for (int v : c.changes) {
            game.ChangeScore(v);
        }
        EXPECT_EQ(game.increaseCount, c.toward);
        // Each speed-up adds 0.1, so two give 1.2; the tolerance is for 0.1 having no exact float
        // value.
        EXPECT_NEAR(game.gameSpeed, 1.0f + 0.1f * static_cast<float>(c.speedUps), 1e-5f);
        // The controller also writes its speed to the global time scale.
        EXPECT_NEAR(Time::timeScale(), game.gameSpeed, 1e-5f);
        // The fixture restores the scale only after the last case, so each case resets it for the
        // scene the next one opens.
        Time::SetTimeScale(1.0f);
    }
}

// The target at level 1 is 443: four pick-ups make 400 and leave the run open, the fifth makes 500
// and wins.
TEST_F(ZigzagScore, TheRunEndsOnceWhateverArrivesAfterTheWin) {
    ZIRGameController& game = Game(1);
    store.SetInt("Money", 40);
    for (int i = 0; i < 4; ++i) {
        game.ChangeScore(100);
    }
    EXPECT_EQ(game.state(), ZIRGameController::State::Ready);
    // The fifth pick-up wins; a sixth in the same frame and a killer after it change nothing.
    game.ChangeScore(100);
    // Arrives after the win, so the score must stay at 500 and not reach 600.
    game.ChangeScore(100);
    game.Victory();
    game.GameOver(0.0f);
    // A game over with no delay would show its panel within this half second if the win did not
    // block it.
    Run(0.5);
    EXPECT_EQ(game.state(), ZIRGameController::State::Victory);
    EXPECT_EQ(game.score, 500);
    EXPECT_EQ(store.GetInt("Mode3Level", 0), 2);
    // The 40 already stored plus the score of 500. The money was stored after the controller
    // started, so the win has to add to the saved value.
    EXPECT_EQ(store.GetInt("Money", 0), 540);
    EXPECT_FLOAT_EQ(store.GetFloat("Mode3Coin", 0.0f), 15.0f);
    EXPECT_EQ(store.GetInt("Mode3Unit", 0), 1);
}

// 300 points stay below the target of 443 and below the first speed-up, so the time scale is 1 and
// Run's seconds match game seconds.
TEST_F(ZigzagScore, ALostRunPaysNothingAndDoublingItDoublesNothing) {
    store.SetFloat("Mode3Coin", 3.0f);
    store.SetInt("Mode3Unit", 1);
    ZIRGameController& game = Game(1);
    game.ChangeScore(300);
    game.GameOver(2.0f);
    Run(1.0);
    EXPECT_EQ(game.state(), ZIRGameController::State::Ready);  // the panel waits for the delay
    // 2.5 s in total, past the delay of 2 s given to GameOver.
    Run(1.5);
    EXPECT_EQ(game.state(), ZIRGameController::State::GameOver);
    EXPECT_FALSE(game.DoubleRunPayout());
    EXPECT_FLOAT_EQ(store.GetFloat("Mode3Coin", 0.0f), 3.0f);
    EXPECT_EQ(store.GetInt("Mode3Level", 0), 1);
    // No coins and no new level, but the score itself still goes into the money.
    EXPECT_EQ(store.GetInt("Money", 0), 300);
}

// The win pays 500 * 1 * 30, or 15.0 in unit 1, on top of the waiting 2.5, giving 17.5. Doubling
// adds the same 15.0 again for 32.5; doubling the whole balance would give 35.0. A second request
// is refused.
TEST_F(ZigzagScore, ADoubledWinAddsThisRunOnceMoreAndNotTheCoinsStillWaiting) {
    store.SetFloat("Mode3Coin", 2.5f);
    store.SetInt("Mode3Unit", 1);
    ZIRGameController& game = Game(1);
    game.ChangeScore(500);
    // Read without stepping a frame: the payout is stored inside ChangeScore.
    EXPECT_FLOAT_EQ(store.GetFloat("Mode3Coin", 0.0f), 17.5f);
    EXPECT_TRUE(game.DoubleRunPayout());
    EXPECT_FALSE(game.DoubleRunPayout());
    EXPECT_FLOAT_EQ(store.GetFloat("Mode3Coin", 0.0f), 32.5f);
}

TEST_F(ZigzagScore, AWinTheSaveRefusesPaysNothingAndRaisesNothing) {
    // Opened before the limit is set, because Game's own write of the level would use up the one
    // write allowed.
    ZIRGameController& game = Game(1);
    store.FailAfterWrites(1);  // the batch breaks after its first write
    game.ChangeScore(500);
    store.FailAfterWrites(-1);
    // The one write that got through must not remain either, so money, coins and level are all
    // checked.
    EXPECT_EQ(store.GetInt("Money", 0), 0);
    EXPECT_FLOAT_EQ(store.GetFloat("Mode3Coin", 0.0f), 0.0f);
    EXPECT_EQ(store.GetInt("Mode3Level", 1), 1);
}

// ---- Clean-up ---------------------------------------------------------------------------------

TEST_F(ZigzagParts, PassedObjectsGoByTheCameraXAndShortLivedOnesByGameTime) {
    // The removal distance is left at its default; the camera positions 9.5 and 10.5 lie on either
    // side of it.
    GameObject* camera = nullptr;
    Open([&camera](Engine& e) {
        camera = &e.CreateObject("Camera");
        camera->SetTag("MainCamera");
        GameObject& alongZ = e.CreateObject("PassedAlongZ");
        alongZ.transform().SetPosition({0.0f, 0.0f, -30.0f});
        alongZ.AddComponent<ZIRRemoveAfterDistance>();
        GameObject& burst = e.CreateObject("Burst");
        burst.AddComponent<ZIRRemoveAfterTime>()->removeAfter = 0.5f;
    });
    // Far behind along z, but not along x: it stays.
    camera->transform().SetPosition({9.5f, 0.0f, 0.0f});
    Frame();
    EXPECT_TRUE(Alive("PassedAlongZ"));
    camera->transform().SetPosition({10.5f, 0.0f, 0.0f});
    // Two frames, one for the component to notice the distance and one for the removal to finish.
    Frame();
    Frame();
    EXPECT_FALSE(Alive("PassedAlongZ"));

    // A standing clock keeps the burst; it goes once half a second of game time passed.
    Time::SetTimeScale(0.0f);
    Run(1.0);
    EXPECT_TRUE(Alive("Burst"));
    Time::SetTimeScale(1.0f);
    // Four frames ran before the clock stopped, so these 24 bring the burst to at most 28 frames,
    // about 0.47 s. The next 12 take it to about 0.67 s, past its limit of 0.5 s.
    Run(0.4);
    EXPECT_TRUE(Alive("Burst"));
    Run(0.2);
    EXPECT_FALSE(Alive("Burst"));
}

// ---- Decorations ------------------------------------------------------------------------------

TEST_F(ZigzagParts, DecorationsVaryWithinTheirRangesAndUniformScaleStillDrawsEachAxis) {
    // The trees share one name, so they are reached through these pointers and not by Find.
    std::vector<ZIRRandomizeTransform*> trees;
    const std::vector<Color> colours = {Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
    Open([&](Engine& e) {
        for (int i = 0; i < 20; ++i) {
            GameObject& tree = e.CreateObject("Tree");
            GameObject& leaves = e.CreateObject("Leaves", &tree.transform());
            leaves.AddComponent<MeshRenderer>();
            auto* vary = tree.AddComponent<ZIRRandomizeTransform>();
            vary->colorList = colours;
            vary->scaleRangeY = {5.0f, 6.0f};  // not used: uniform scale takes the x range
            trees.push_back(vary);
        }
    });
    // A single tree might draw equal axes by chance; one difference among twenty is enough, and
    // the fixed seed keeps the outcome the same.
    bool someDiffer = false;
    for (ZIRRandomizeTransform* tree : trees) {
        const Vec3 scale = tree->transform().localScale();
        for (float axis : {scale.x, scale.y, scale.z}) {
            EXPECT_GE(axis, 1.0f);
            EXPECT_LE(axis, 1.3f);
        }
        someDiffer = someDiffer || scale.x != scale.y || scale.y != scale.z;
        // The tree has no renderer of its own: the colour must reach the child that carries the
        // mesh.
        const Color c = tree->transform()
                            .GetChild(0)
                            ->gameObject()
                            .GetComponent<MeshRenderer>()
                            ->material.color;
        EXPECT_TRUE(Same(c, colours[0]) || Same(c, colours[1]));
    }
    EXPECT_TRUE(someDiffer);
}

// ---- Sound button -----------------------------------------------------------------------------

TEST_F(ZigzagParts, TheSoundButtonFlipsTheVolumeKeepsItAndFadesItsImage) {
    // The builder fills both pointers again on each load, so after a reload they lead to the new
    // scene's components.
    ZIRToggleSound* toggle = nullptr;
    AudioSource* source = nullptr;
    Open([&](Engine& e) {
        GameObject& sound = e.CreateObject("Sound");
        sound.SetTag("Sound");
        source = sound.AddComponent<AudioSource>();
        GameObject& button = e.CreateObject("Button");
        button.AddComponent<UIImage>();
        toggle = button.AddComponent<ZIRToggleSound>();
    });
    UIImage& image = *toggle->gameObject().GetComponent<UIImage>();
    // The fallback of -1 tells a missing key from a stored one: opening the scene already writes
    // the full volume.
    EXPECT_FLOAT_EQ(store.GetFloat("SoundVolume", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);

    toggle->ToggleSound();
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("SoundVolume", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);

    toggle->ToggleSound();
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("SoundVolume", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);

    // The next visit starts muted when the player left it muted.
    toggle->ToggleSound();
    // Loads with the builder kept from Open. It makes a new audio source, so the silence checked
    // below can only come from the saved volume; image belongs to the old scene from here on.
    engine->scenes().LoadSceneNow("Here");
    Frame();
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
}

// ---- Times of day -----------------------------------------------------------------------------

TEST_F(ZigzagParts, EachVisitShowsTheNextVariantAndABadStoredOneStartsAgain) {
    std::vector<GameObject*> variants;
    // Clears the list first, since the pointers from the visit before belong to a scene that is
    // gone.
    auto scene = [&variants](Engine& e) {
        variants.clear();
        auto* times = e.CreateObject("Times").AddComponent<ZIRSwitchObjects>();
        for (const char* name : {"Morning", "Noon", "Evening"}) {
            variants.push_back(&e.CreateObject(name));
            times->switchObjects.emplace_back(variants.back());
        }
    };
    // Returns the index of the active variant, or -1 when none is active, and fails the test if
    // there is more than one.
    auto shown = [&variants] {
        int index = -1;
        for (size_t i = 0; i < variants.size(); ++i) {
            if (variants[i]->activeSelf()) {
                EXPECT_EQ(index, -1) << "two variants shown";
                index = static_cast<int>(i);
            }
        }
        return index;
    };
    std::vector<int> seen;
    for (int visit = 0; visit < 4; ++visit) {
        Open(scene);
        seen.push_back(shown());
    }
    // The fourth visit wraps round to the first of the three variants.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));

    // 7 is past the three variants, so the first is shown. The store then holds the index for the
    // visit to come, here 1.
    store.SetInt("TimesOfDay", 7);
    Open(scene);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(store.GetInt("TimesOfDay", -1), 1);
}

// ---- Music --------------------------------------------------------------------------------------

TEST_F(ZigzagParts, OneMusicObjectLastsThroughRestartsAndLeavesWithTheScene) {
    // Each load creates another tagged music object, so the component has to settle which one
    // stays.
    auto scene = [](Engine& e) {
        GameObject& music = e.CreateObject("Music");
        music.SetTag("Music");
        music.AddComponent<ZIRGlobalMusic>();
    };
    Open(scene);
    GameObject* first = engine->FindWithTag("Music");
    ASSERT_NE(first, nullptr);
    Open(scene);
    // One more frame for the surplus object's removal to finish.
    Frame();
    EXPECT_EQ(engine->FindGameObjectsWithTag("Music").size(), 1u);
    // Compares addresses: the object from the first load must survive, not its newer copy.
    EXPECT_EQ(engine->FindWithTag("Music"), first);

    engine->scenes().LoadSceneNow("Elsewhere");
    Frame();
    Frame();
    EXPECT_TRUE(engine->FindGameObjectsWithTag("Music").empty());
}

// ---- Panel animation ----------------------------------------------------------------------------

TEST_F(ZigzagParts, PanelAnimationRunsInRealTimeWhileTheClockStands) {
    std::vector<float> samples;
    GameObject* panel = nullptr;
    Open([&](Engine& e) {
        panel = &e.CreateObject("Panel");
        // Switched off before the component is added, so the intro starts at SetActive(true) below
        // and not when the scene opens.
        panel->SetActive(false);
        auto* animate = panel->AddComponent<ZIRAnimateUI>();
        // A length in seconds and a callback that receives the time played so far, from 0 to that
        // length, not a fraction of it.
        animate->introAnimation = {0.5f, [&samples](float t) { samples.push_back(t); }};
    });
    Time::SetTimeScale(0.0f);
    panel->SetActive(true);
    // The first sample must come from SetActive itself, before any frame; front() on an empty
    // vector would be undefined.
    ASSERT_FALSE(samples.empty());
    EXPECT_FLOAT_EQ(samples.front(), 0.0f);
    Run(0.25);
    // The tolerance is a little more than one frame of about 0.017 s.
    EXPECT_NEAR(samples.back(), 0.25f, 0.02f);
    Run(1.0);
    // The last sample lands exactly on the length, though whole frames need not add up to it.
    EXPECT_FLOAT_EQ(samples.back(), 0.5f);
    const size_t count = samples.size();
    Run(0.5);
    EXPECT_EQ(samples.size(), count);  // stopped at the end
    EXPECT_FALSE(panel->GetComponent<ZIRAnimateUI>()->isPlaying());
}

// ---- Garage
// ---------------------------------------------------------------------------------------

class ZigzagGarage : public ZigzagParts {
protected:
    // Builds a garage of three cars: the first free and open, the others locked at 10 000 and 25
    // 000. The items are filled in by the builder, before Open steps the first frame.
    ZIRShop& OpenGarage() {
        ZIRShop* made = nullptr;
        Open([&made](Engine& e) {
            GameObject& garage = e.CreateObject("Garage");
            made = garage.AddComponent<ZIRShop>();
            made->moneyText = garage.AddComponent<UIText>();
            const std::vector<std::pair<const char*, int>> cars = {
                {"Car1Unlock", 0}, {"Van1Unlock", 10000}, {"Van2Unlock", 25000}};
            for (size_t i = 0; i < cars.size(); ++i) {
                GameObject& button = e.CreateObject("Item" + std::to_string(i));
                GameObject& price = e.CreateObject("TextPrice", &button.transform());
                ZIRShop::ShopItem item;
                item.itemButton = button.AddComponent<UIImage>();
                item.textPrice = &price;
                item.priceText = price.AddComponent<UIText>();
                item.itemKey = cars[i].first;
                item.costToUnlock = cars[i].second;
                // 1 means open from the start, 0 means locked until bought.
                item.lockState = i == 0 ? 1 : 0;
                made->shopItems.push_back(item);
            }
        });
        return *made;
    }
    // The index is not checked; n must be 0 to 2 here.
    static const ZIRShop::ShopItem& Item(ZIRShop& shop, int n) { return shop.shopItems[n]; }
};

TEST_F(ZigzagGarage, ShowsTheMoneyThePricesOfLockedCarsAndTheChoice) {
    store.SetInt("Money", 12000);
    ZIRShop& shop = OpenGarage();
    EXPECT_EQ(shop.moneyText->text, "12000$");
    // An open car hides its price; a locked one keeps showing it even when the money would cover
    // it, as 12 000 does here.
    EXPECT_FALSE(Item(shop, 0).textPrice->activeSelf());
    EXPECT_TRUE(Item(shop, 1).textPrice->activeSelf());
    EXPECT_EQ(Item(shop, 1).priceText->text, "10000$");
    // With no choice stored, the first car counts as chosen.
    EXPECT_TRUE(Same(Item(shop, 0).itemButton->color, shop.selectedColor));
    EXPECT_TRUE(Same(Item(shop, 1).itemButton->color, shop.unselectedColor));
}

TEST_F(ZigzagGarage, ABuyChargesUnlocksAndChoosesTogetherOrNotAtAll) {
    struct Case {
        const char* name;
        int money;
        int failAfterWrites;  // -1: the save takes everything
        bool bought;
    };
    // A price met exactly is enough and leaves 0. In the last case the money would do, so only the
    // broken save can stop the purchase.
    const std::vector<Case> cases = {
        {"enough money", 10000, -1, true},
        {"one coin short", 9999, -1, false},
        {"the save refuses the second write", 30000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store; without this the unlock and choice of the first would leak
        // into the next.
        store.DeleteAll();
        store.SetInt("Money", c.money);
        ZIRShop& shop = OpenGarage();
        // Set after the garage has opened, so the allowance is spent by the purchase alone.
        store.FailAfterWrites(c.failAfterWrites);
        shop.BuyItem(1);
        store.FailAfterWrites(-1);
        EXPECT_EQ(store.GetInt("Van1Unlock", 0), c.bought ? 1 : 0);
        EXPECT_EQ(store.GetInt("Money", 0), c.bought ? c.money - 10000 : c.money);
        EXPECT_EQ(store.GetInt("CurrentPlayer", 0), c.bought ? 1 : 0);
        EXPECT_EQ(shop.currentItem(), c.bought ? 1 : 0);
        EXPECT_EQ(shop.IsUnlocked(1), c.bought);
        EXPECT_EQ(Item(shop, 1).textPrice->activeSelf(), !c.bought);
        // Too little money and a refused save show the same error colour.
        if (!c.bought) {
            EXPECT_TRUE(Same(shop.moneyText->color, shop.errorColor));
        }
    }
}

TEST_F(ZigzagGarage, ABoughtCarIsChosenWithoutPayingAgainAndALockedOneCannotBeChosen) {
    store.SetInt("Money", 30000);
    ZIRShop& shop = OpenGarage();
    shop.BuyItem(1);
    shop.SelectItem(0);
    EXPECT_EQ(shop.currentItem(), 0);
    // The car is already open, so this only chooses it: 30 000 less a single 10 000 leaves 20 000.
    shop.BuyItem(1);
    EXPECT_EQ(shop.currentItem(), 1);
    EXPECT_EQ(store.GetInt("Money", 0), 20000);

    // Car 2 is still locked and 7 lies past the last item; both calls must leave the choice and
    // the store as they were.
    shop.SelectItem(2);
    shop.SelectItem(7);
    EXPECT_EQ(shop.currentItem(), 1);
    EXPECT_EQ(store.GetInt("CurrentPlayer", 0), 1);
    EXPECT_FALSE(shop.IsUnlocked(2));
}

TEST_F(ZigzagGarage, TheGaragesCarsLoadFromTheirTableAndABrokenRowIsNamed) {
    std::vector<ZIRShop::ShopItem> items;
    std::string error;
    ASSERT_TRUE(ZIRShop::LoadItems(LAPYARD_SOURCE_DIR "/data/ZigzagShop.json", items, error))
        << error;
    // Stops here if there are too few rows, since the checks below index the first two.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0].lockState, 1);
    EXPECT_EQ(items[1].itemKey, "Van1Unlock");
    EXPECT_EQ(items[1].costToUnlock, 10000);

    const std::string broken = ::testing::TempDir() + "/ZigzagShopBroken.json";
    {
        std::FILE* f = std::fopen(broken.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The first row is well formed and the second has a negative price; rows are counted from
        // zero, so the error must name row 1.
        std::fputs(R"({"_ShopItems": [{"itemKey": "A", "costToUnlock": 5, "lockState": 1,)"
                   R"( "carLevel": 1}, {"itemKey": "B", "costToUnlock": -3, "lockState": 0,)"
                   R"( "carLevel": 2}]})",
                   f);
        // Closed before loading, so the buffered text has reached the disk.
        std::fclose(f);
    }
    const size_t before = items.size();
    EXPECT_FALSE(ZIRShop::LoadItems(broken, items, error));
    EXPECT_NE(error.find("row 1"), std::string::npos) << error;
    EXPECT_NE(error.find("costToUnlock"), std::string::npos) << error;
    // A failed load must not add the good row that came before the broken one.
    EXPECT_EQ(items.size(), before);
}

}  // namespace
