// A sound test bench: an engine over a manual clock, a seeded random stream and a
// memory store, with the silent audio backend. A restart ends the engine and starts a new
// one over the same store and backend, as the player leaving and coming back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../platform/LogCapture.h"
#include "app/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "platform/DateTime.h"
#include "platform/SeededRandom.h"
#include "platform/audio/NullAudio.h"
#include "platform/headless/ManualClock.h"
#include "platform/memory/MemoryPreferenceStore.h"

class SoundTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    SoundTest() {
        SoundManager::ClearPlayLog();
        StartEngine();
    }
    ~SoundTest() override { EndEngine(); }

    void StartEngine() {
        engine = std::make_unique<Engine>(Engine::Services{&clock, &random, &prefs});
        system = std::make_unique<AudioSystem>(audio);
        engine->AddSystem(*system);
    }
    void EndEngine() {
        engine.reset();
        system.reset();
    }
    void Restart() {
        EndEngine();
        StartEngine();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Frame(kFrame);
        }
    }
    // Whole frames covering `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    SoundManager& MakeManager() {
        return *engine->CreateObject("SoundManager").AddComponent<SoundManager>();
    }

    // A silent clip of its own: the manager tells clips apart by their samples and name.
    static AudioClip Clip(const std::string& name, float seconds = 2.0f) {
        const auto frames = static_cast<size_t>(seconds * 1000.0f);
        return AudioClip::FromPcm16(name, std::vector<std::int16_t>(frames, 0), 1, 1000);
    }

    // How often the backend started `clip` (main or one-shot), ended plays included.
    int Starts(const AudioClip& clip) { return audio.StartCount(system->ClipId(clip)); }
    // The voice playing `clip` as a main clip; id 0 when none does.
    NullAudio::Voice MainVoice(const AudioClip& clip) {
        const AudioClipId id = system->ClipId(clip);
        for (const NullAudio::Voice& voice : audio.Voices()) {
            if (voice.clip == id && !voice.oneShot) {
                return voice;
            }
        }
        return NullAudio::Voice{};
    }

    LogCapture log;
    ManualClock clock{DateTime::FromFields(2024, 3, 7, 18, 5, 9)};
    SeededRandom random{7};
    MemoryPreferenceStore prefs;
    NullAudio audio;
    std::unique_ptr<AudioSystem> system;
    std::unique_ptr<Engine> engine;
};
