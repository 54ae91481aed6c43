// Shared set-up of the HUD tests: the merge board with the heads-up display on its HUD
// canvas (the board's own stand-in strip switched off), the board's clock, the language
// texts, on request the economy and settings panels, an in-memory save, a scripted finger and 1/60
// s frames. The random source answers the HUD's coin toss (Range(0, 2)) from a queue when the test
// fills it.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "../platform/LogCapture.h"
#include "app/ApplicationLanguage.h"
#include "app/SettingsScene.h"
#include "board/BoardAutomation.h"
#include "board/BoardScene.h"
#include "board/EconomyScene.h"
#include "board/GameManager.h"
#include "board/NodeComponent.h"
#include "board/TimeManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/BoxEnums.h"
#include "foundation/Contains.h"
#include "foundation/GameData.h"
#include "foundation/PlayerData.h"
#include "meta/HudScene.h"
#include "meta/UIGameManager.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/memory/MemoryPreferenceStore.h"

// Runs the merge board with its HUD frame by frame, with time, touch, save and randomness all in
// the test's hands. HudTest wires these into an engine and registers a scene that builds the
// board, the optional panels and then the HUD. A test sets withPanels and any saved values first,
// then calls Open, which loads the save and the scene and runs one frame. After that Press, Frame
// and Run drive the game, and Hud, Board and Bus reach its live objects.
class CoinTossRandom : public IRandom {
public:
    explicit CoinTossRandom(std::uint64_t seed) : _Seeded(seed) {}
    std::deque<int> tosses;
    // Counts each coin toss asked for, whether the queue or the seeded source answers it.
    int tossesAsked = 0;

    void Seed(std::uint64_t seed) override { _Seeded.Seed(seed); }
    int Range(int minInclusive, int maxExclusive) override {
        // A toss is known by its arguments alone, so any other caller of Range(0, 2) also takes
        // from the queue. Queued values are returned unchecked, so queue just 0 or 1; they leave
        // the seeded sequence where it was.
        if (minInclusive == 0 && maxExclusive == 2) {
            ++tossesAsked;
            if (!tosses.empty()) {
                int value = tosses.front();
                tosses.pop_front();
                return value;
            }
        }
        return _Seeded.Range(minInclusive, maxExclusive);
    }
    float Range(float minInclusive, float maxInclusive) override {
        return _Seeded.Range(minInclusive, maxInclusive);
    }
    float Value() override { return _Seeded.Value(); }

private:
    SeededRandom _Seeded;
};

// The panels the HUD opens, as the merge scene adds them.
inline void AddPanels(Engine& engine) {
    GameObject* board = engine.Find("Board");
    GameObject* panels = engine.Find("Board.PanelCanvas");
    // A failed ASSERT leaves this helper but not its caller, which goes on building the scene.
    ASSERT_NE(board, nullptr);
    ASSERT_NE(panels, nullptr);
    EconomyScene::Build(engine, board->transform(), panels->transform());
    SettingsScene::Build(engine, panels->transform());
}

inline void BuildBoardWithHud(Engine& engine, Scene& scene, bool withPanels) {
    BoardScene::Build(engine, scene);
    if (GameObject* strip = engine.Find("BoardHud")) {
        strip->SetActive(false);
    }
    if (withPanels) {
        AddPanels(engine);
    }
    // Made only when there is none yet, so that a manager already present does not get a
    // duplicate.
    if (!TimeManager::Instance()) {
        engine.CreateObject("TimeManager").AddComponent<TimeManager>();
    }
    if (!ApplicationLanguage::Instance()) {
        engine.CreateObject("ApplicationLanguage").AddComponent<ApplicationLanguage>();
    }
    GameObject* canvas = engine.Find("Board.HudCanvas");
    ASSERT_NE(canvas, nullptr);
    HudScene::Build(engine, canvas->transform());
}

class HudTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The engine gets plain pointers to the clock, random source and store, and the input system a
    // reference to the input. Members are built in the order they are declared, so those must stay
    // declared ahead of their users.
    HudTest()
        : clock(DateTime::FromFields(2024, 3, 7, 18, 5, 9)),
          random(9),
          engine(std::make_unique<Engine>(Engine::Services{&clock, &random, &store})),
          inputSystem(input) {
        std::string error;
        // EXPECT is used because a constructor cannot contain the fatal ASSERT form.
        EXPECT_TRUE(GameData::LoadAll(LAPYARD_SOURCE_DIR "/data", error)) << error;
        EXPECT_TRUE(
            ApplicationLanguage::LoadResources(ApplicationLanguage::DefaultDataDir(), error))
            << error;
        // The save is bound here but loaded in Open, so a test can fill the store in between.
        PlayerData::Bind(&store);
        engine->AddSystem(inputSystem);
        events = std::make_unique<EventSystem>(*engine, input);
        engine->AddSystem(*events);
        // withPanels is read when the scene is built and not here, so a derived constructor or the
        // test body can still set it.
        engine->scenes().Register(BoardScene::kName, [this](Engine& e, Scene& scene) {
            BuildBoardWithHud(e, scene, withPanels);
        });
    }
    ~HudTest() override {
        // The texts and the level table's need are process-wide: leave them as found.
        if (ApplicationLanguage::Instance() && ApplicationLanguage::CurrentLanguage() != "en") {
            ApplicationLanguage::ChangeLanguage("en");
        }
        Contains::ExpNeedReach = _ExpNeedReach;
        // The engine shuts down first, then both systems are unregistered before they are
        // destroyed. The event system holds a reference to the engine and so goes before it, and
        // the save is unbound last, ahead of the store's own end.
        engine->Shutdown();
        engine->RemoveSystem(*events);
        engine->RemoveSystem(inputSystem);
        events.reset();
        engine.reset();
        PlayerData::Bind(nullptr);
    }

    // Loads the save, builds the scene and runs its first frame (every start step).
    UIGameManager& Open() {
        PlayerData::Load();
        engine->scenes().LoadSceneNow(BoardScene::kName);
        Frame();
        return Hud();
    }
    void Frame() {
        // Input is prepared before the engine's frame, and the clock moves after it, so a frame
        // sees the time at its start.
        input.BeginFrame();
        engine->Frame(kFrame);
        clock.Advance(kFrame);
    }
    void Run(double seconds) {
        // Adding a half rounds to the nearest frame, so a product just below a whole number loses
        // none: 0.5 s gives 30 frames.
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }
    PressResult Press(const std::string& name) { return events->PressNamed(name); }

    // These three dereference the instance unchecked, so they are for use after Open.
    UIGameManager& Hud() { return *UIGameManager::Instance(); }
    GameManager& Board() { return *GameManager::Instance(); }
    ActionEventDispatcher& Bus() { return *ActionEventDispatcher::Instance(); }

    int BoxesOnBoard() {
        int boxes = 0;
        for (int x = 0; x < Board()._Column; ++x) {
            for (int y = 0; y < Board()._Row; ++y) {
                NodeComponent* node = Board().GetNodeInGrid(x, y);
                boxes += node && node->GetPoolId() == PoolEnums::PoolId::BaseItemBox ? 1 : 0;
            }
        }
        return boxes;
    }

    // Read before the constructor body loads the game data, so the destructor puts back the value
    // from before this test.
    int _ExpNeedReach = Contains::ExpNeedReach;
    bool withPanels = false;  // set before Open()
    LogCapture log;
    MemoryPreferenceStore store;
    ManualClock clock;
    CoinTossRandom random;
    std::unique_ptr<Engine> engine;
    ScriptedInput input;
    InputSystem inputSystem;
    std::unique_ptr<EventSystem> events;
};
