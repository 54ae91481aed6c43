// Shared set-up of the advertising and analytics tests: a running engine with an
// in-memory save, a clock that moves with the frames, a seeded random source, the
// interface systems with scripted input (to press AdOverlay.Close), the analytics facade
// on a fresh logging tracker, and the game's ad network set to `ready` for 5 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/LogCapture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "foundation/PlayerData.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/memory/MemoryPreferenceStore.h"
#include "services/AttributionSdk.h"
#include "services/GeneralAnalyticsSdk.h"
#include "services/LoggingTracker.h"
#include "services/ReziAdManager.h"
#include "services/SimulatedAdNetwork.h"
#include "services/VivoruDirer.h"

// Counts the pause and resume notices every component gets.
class PauseProbe : public Component {
public:
    int pauses = 0;
    int resumes = 0;
    float timeScaleAtPause = -1.0f;

protected:
    void OnApplicationPause(bool paused) override {
        if (paused) {
            ++pauses;
            timeScaleAtPause = engine().time().timeScale;
        } else {
            ++resumes;
        }
    }
};

// One session: an engine and its interface systems over a save that can outlive it.
struct AdsSession {
    AdsSession(ManualClock& clock, SeededRandom& random, MemoryPreferenceStore& prefs)
        : engine(Engine::Services{&clock, &random, &prefs}), _Clock(clock) {
        engine.AddSystem(inputSystem);
        engine.AddSystem(events);
    }
    ~AdsSession() {
        engine.RemoveSystem(events);
        engine.RemoveSystem(inputSystem);
    }

    void Frame() {
        input.BeginFrame();
        engine.Frame(1.0f / 60.0f);
        _Clock.Advance(1.0 / 60.0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    VivoruDirer& AddAnalytics() {
        return *engine.CreateObject("VivoruDirer").AddComponent<VivoruDirer>();
    }
    ReziAdManager& AddAdFacade() {
        return *engine.CreateObject("ReziAdManager").AddComponent<ReziAdManager>();
    }
    PauseProbe& AddProbe() { return *engine.CreateObject("Probe").AddComponent<PauseProbe>(); }

    ScriptedInput input;
    Engine engine;
    InputSystem inputSystem{input};
    EventSystem events{engine, input};

private:
    ManualClock& _Clock;
};

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        SimulatedAdNetwork::Configure(AdsMode::Ready, 5.0f);
        auto fresh = std::make_unique<LoggingTracker>();
        tracker = fresh.get();
        VivoruDirer::SetTavroTrace(std::move(fresh));
        VivoruDirer::generalAnalytics().Clear();
        VivoruDirer::attribution().Clear();
        ReziAdManager::SetNoAdsNotice([this] { ++noAdsNotices; });
        PlayerData::Bind(&prefs);
        session = std::make_unique<AdsSession>(clock, random, prefs);
    }
    ~AdsTest() override {
        session.reset();
        PlayerData::Bind(nullptr);
        ReziAdManager::SetNoAdsNotice(nullptr);
        VivoruDirer::SetTavroTrace(nullptr);
        SimulatedAdNetwork::Configure(AdsMode::Ready, SimulatedAdNetwork::DefaultSeconds);
    }

    // A new session over the same save, as the host's `restart` makes one.
    void Restart() {
        session.reset();
        session = std::make_unique<AdsSession>(clock, random, prefs);
    }

    Engine& engine() { return session->engine; }
    void Frame() { session->Frame(); }
    void Frames(int n) { session->Frames(n); }
    void Seconds(double s) { session->Seconds(s); }
    SimulatedAdNetwork& network() { return *SimulatedAdNetwork::Current(); }
    int Recorded(const std::string& key) const { return tracker->TimesRecorded(key); }

    // Steps frames until the network has nothing open or waiting (at most `limit`).
    int FramesUntilIdle(int limit = 2000) {
        int n = 0;
        while (SimulatedAdNetwork::Find() && SimulatedAdNetwork::Find()->IsBusy() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }

    LogCapture log;
    ManualClock clock{DateTime::FromFields(2024, 3, 7, 18, 5, 9)};
    SeededRandom random{7};
    MemoryPreferenceStore prefs;
    LoggingTracker* tracker = nullptr;
    int noAdsNotices = 0;
    std::unique_ptr<AdsSession> session;
};
