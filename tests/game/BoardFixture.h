// Shared set-up of the board tests: the real merge scene on an in-memory save, the shipped
// game tables, a scripted finger and 1/60 s frames. The random source answers the board's
// percent rolls (Range(0, 100)) from a queue when the test fills it, so the super-merge
// odds can be chosen; every other draw comes from a seeded source.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "../platform/LogCapture.h"
#include "board/BasePlaneComponent.h"
#include "board/BoardAutomation.h"
#include "board/BoardScene.h"
#include "board/GameManager.h"
#include "board/NodeComponent.h"
#include "board/NodeGridComponent.h"
#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "foundation/GameData.h"
#include "foundation/PlayerData.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/memory/MemoryPreferenceStore.h"

class PercentRandom : public IRandom {
public:
    explicit PercentRandom(std::uint64_t seed) : _Seeded(seed) {}
    std::deque<int> percents;

    void Seed(std::uint64_t seed) override { _Seeded.Seed(seed); }
    int Range(int minInclusive, int maxExclusive) override {
        if (minInclusive == 0 && maxExclusive == 100 && !percents.empty()) {
            int value = percents.front();
            percents.pop_front();
            return value;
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

// One run of the game on a save that outlives it, as a restart keeps the save file.
class BoardSession {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    BoardSession(MemoryPreferenceStore& store, ManualClock& clock, PercentRandom& random)
        : _Clock(clock),
          engine(std::make_unique<Engine>(Engine::Services{&clock, &random, &store})),
          inputSystem(input) {
        PlayerData::Bind(&store);
        PlayerData::Load();
        engine->AddSystem(inputSystem);
        events = std::make_unique<EventSystem>(*engine, input);
        engine->AddSystem(*events);
        engine->scenes().Register(BoardScene::kName, BoardScene::Build);
    }
    ~BoardSession() {
        engine->Shutdown();
        engine->RemoveSystem(*events);
        engine->RemoveSystem(inputSystem);
        events.reset();
        engine.reset();
        PlayerData::Bind(nullptr);
    }

    // Builds the scene; the board's start steps run in the first frame.
    GameManager& Open(bool start = true) {
        engine->scenes().LoadSceneNow(BoardScene::kName);
        if (start) {
            Frame();
        }
        return *GameManager::Instance();
    }
    void Frame() {
        input.BeginFrame();
        engine->Frame(kFrame);
        _Clock.Advance(kFrame);
    }
    void Run(double seconds) {
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }
    void Play(const std::vector<PointerStep>& steps) {
        BoardAutomation::Play(input, steps, [this] { Frame(); });
    }

    ManualClock& _Clock;
    std::unique_ptr<Engine> engine;
    ScriptedInput input;
    InputSystem inputSystem;
    std::unique_ptr<EventSystem> events;
};

class BoardTest : public ::testing::Test {
protected:
    BoardTest() : clock(DateTime::FromFields(2024, 3, 7, 18, 5, 9)), random(5) {
        std::string error;
        dataLoaded = GameData::LoadAll(LAPYARD_SOURCE_DIR "/data", error);
        EXPECT_TRUE(dataLoaded) << error;
        session = std::make_unique<BoardSession>(store, clock, random);
    }
    ~BoardTest() override { session.reset(); }

    // Ends this run and starts the game again on the same save.
    void Restart() {
        session.reset();
        session = std::make_unique<BoardSession>(store, clock, random);
    }

    // Stored cars, as a save from an earlier run would hold them, before the board opens.
    void StoreCar(int level, int x, int y) { PlayerData::SaveItemStatic(level, x, y); }

    GameManager& Open() { return session->Open(); }
    void Frame() { session->Frame(); }
    void Run(double seconds) { session->Run(seconds); }
    void Play(const std::vector<PointerStep>& steps) { session->Play(steps); }
    GameManager& Board() { return *GameManager::Instance(); }

    int LevelAt(int x, int y) {
        NodeComponent* node = Board().GetNodeInGrid(x, y);
        return node ? node->GetLevel() : -1;
    }
    int Stored(int x, int y) { return PlayerData::LoadLevelItemStatic(x, y); }
    void Drag(int x, int y, int x2, int y2) {
        Play(BoardAutomation::DragCell(Board(), x, y, x2, y2));
    }
    // Long enough for any board animation (merge 0.4 s + pop 0.2 s, snap-back 0.1 s).
    void Settle() { Run(1.0); }

    LogCapture log;
    MemoryPreferenceStore store;
    ManualClock clock;
    PercentRandom random;
    bool dataLoaded = false;
    std::unique_ptr<BoardSession> session;
};
