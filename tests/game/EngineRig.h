// EngineRig: what the panel fixtures build their scenes on — a running engine over an
// in-memory save, a clock that moves only with the frames, a seeded random source, and
// scripted input read by the interface's event system. A fixture derives from it (after
// ::testing::Test), starts the engine and adds its scene's objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "platform/DateTime.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/memory/MemoryPreferenceStore.h"

class EngineRig {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    EngineRig(const DateTime& start, std::uint64_t seed) : clock(start), random(seed) {}
    ~EngineRig() { StopRig(); }
    EngineRig(const EngineRig&) = delete;
    EngineRig& operator=(const EngineRig&) = delete;

    // A fresh engine over the same save, as after a restart of the app; no frame runs yet.
    void StartRig() {
        StopRig();
        engine = std::make_unique<Engine>(Engine::Services{&clock, &random, &store});
        engine->AddSystem(inputSystem);
        events = std::make_unique<EventSystem>(*engine, input);
        engine->AddSystem(*events);
    }
    void StopRig() {
        if (!engine) {
            return;
        }
        engine->Shutdown();
        engine->RemoveSystem(*events);
        engine->RemoveSystem(inputSystem);
        events.reset();
        engine.reset();
    }

    // One frame of 1/60 s; the clock follows it.
    void Step() {
        input.BeginFrame();
        engine->Frame(Frame);
        clock.Advance(Frame);
    }
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }
    // Presses the named control as a finger would, then runs a frame.
    PressResult Press(const std::string& name) {
        PressResult result = events->PressNamed(name);
        Step();
        return result;
    }

    MemoryPreferenceStore store;
    ManualClock clock;
    SeededRandom random;
    ScriptedInput input;
    InputSystem inputSystem{input};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<EventSystem> events;
};
