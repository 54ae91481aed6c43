// Shared set-up of the loading, dialog and message tests: a running engine on an
// in-memory save with a seeded random source, the player data loaded as at a first start,
// the game tables of the shipped data, and a scripted finger and keys. Frames are 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../platform/LogCapture.h"
#include "app/AppServices.h"
#include "engine/Engine.h"
#include "engine/ui/InputSystem.h"
#include "foundation/GameData.h"
#include "foundation/PlayerData.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/memory/MemoryPreferenceStore.h"

class LoadingFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    LoadingFixture()
        : clock(DateTime::FromFields(2024, 3, 7, 18, 5, 9)),
          random(11),
          engine(std::make_unique<Engine>(Engine::Services{&clock, &random, &store})),
          inputSystem(input) {
        std::string error;
        dataLoaded = GameData::LoadAll(LAPYARD_SOURCE_DIR "/data", error);
        PlayerData::Bind(&store);
        PlayerData::Load();
        engine->AddSystem(inputSystem);
        AppServices::Reset();
    }
    ~LoadingFixture() override {
        engine->Shutdown();
        engine->RemoveSystem(inputSystem);
        engine.reset();
        PlayerData::Bind(nullptr);
        AppServices::Reset();
    }

    void Frame() {
        input.BeginFrame();
        engine->Frame(kFrame);
        clock.Advance(kFrame);
    }
    // Whole frames covering `seconds` of real time.
    void Run(double seconds) {
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }
    double Now() const { return engine->time().unscaledTime; }

    LogCapture log;
    MemoryPreferenceStore store;
    ManualClock clock;
    SeededRandom random;
    std::unique_ptr<Engine> engine;
    ScriptedInput input;
    InputSystem inputSystem;
    bool dataLoaded = false;
};
