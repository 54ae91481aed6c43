// Shared set-up of the economy tests: a running engine over an in-memory save with a
// clock that moves only with the frames, the designer tables, the application object,
// the scene's event bus and pools, the track (which brings the earning manager) and the
// economy as the board scene adds it, with an ad network the test answers by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../platform/LogCapture.h"
#include "EngineRig.h"
#include "app/ApplicationLanguage.h"
#include "board/EarningManager.h"
#include "board/EconomyScene.h"
#include "board/GameMovingManager.h"
#include "board/OfflineManager.h"
#include "board/SpeedUpManager.h"
#include "board/TrackBuilder.h"
#include "board/UIOfflineManager.h"
#include "board/UISpeedUpManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UIRect.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Contains.h"
#include "foundation/GameData.h"
#include "foundation/OfflineData.h"
#include "foundation/PlayerData.h"
#include "foundation/PoolManager.h"
#include "platform/IAdNetwork.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/memory/MemoryPreferenceStore.h"
#include "services/ReziAdManager.h"

// An ad network whose full-screen shows wait until the test ends them, pausing the app
// while they are open, as a real one does.
class HandAdNetwork : public IAdNetwork {
public:
    bool ready = true;
    Engine* engine = nullptr;
    std::vector<std::string> rewardedShown;  // placements, in order
    int interstitialsShown = 0;

    void Initialize(const std::string&) override {}
    bool IsReady(AdFormat, const std::string&) const override { return ready && !_Open; }
    void Load(AdFormat, const std::string&, LoadDone done) override { done(ready); }
    void Show(AdFormat format, const std::string& placement, ShowDone done) override {
        if (format == AdFormat::Interstitial) {
            ++interstitialsShown;
            done(AdResult::Finished);
            return;
        }
        rewardedShown.push_back(placement);
        _Open = std::move(done);
        if (engine) {
            engine->SendApplicationPause(true);
        }
    }
    void ShowBanner(const std::string&, BannerEdge) override {}
    void HideBanner(const std::string&) override {}

    bool IsOpen() const { return static_cast<bool>(_Open); }
    // Ends the open advertisement: reports the outcome, then resumes the app.
    void End(AdResult result) {
        ShowDone done = std::move(_Open);
        _Open = nullptr;
        if (done) {
            done(result);
        }
        if (engine) {
            engine->SendApplicationPause(false);
        }
    }

private:
    ShowDone _Open;
};

class EconomyTest : public ::testing::Test, protected EngineRig {
public:
    static ItemNodeData Car(int level, float profit, int unit, float lapTime = 8.0f) {
        ItemNodeData data;
        data.Level = level;
        data.ProfitPerSec = profit;
        data.ProfitPerSecUnit = unit;
        data.PerCircleTime = lapTime;
        return data;
    }
    // The table of the examples: 0–1 h at 100 %, 1–4 h at 50 %, 4–8 h at 25 %.
    static OfflineData ExampleTable() {
        OfflineData table;
        table._OfflineProperties = {{0, 1, 100}, {1, 4, 50}, {4, 8, 25}};
        return table;
    }

protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(GameData::LoadAll(LAPYARD_SOURCE_DIR "/data", error)) << error;
        ASSERT_TRUE(
            ApplicationLanguage::LoadResources(ApplicationLanguage::DefaultDataDir(), error))
            << error;
    }

    // ::testing::Test has a Run of its own.
    using EngineRig::Run;

    EconomyTest() : EngineRig(DateTime::FromFields(2024, 3, 7, 18, 5, 9), 3) {
        PlayerData::Bind(&store);
        PlayerData::Load();
        SetCoins(0.0, 0);  // a new player's starting coins would blur the sums
        ApplicationLanguage::ChangeLanguage("en");
        ApplicationLanguage::LoadLanguage();
        Contains::MultiRewardCoins = 0.0f;
        Contains::FlightMultiRewardCoins = 0.0f;
        ReziAdManager::SetNoAdsNotice([this] { ++noAdsNotices; });
    }
    ~EconomyTest() override {
        StopEngine();
        ReziAdManager::SetNoAdsNotice(nullptr);
        PlayerData::Bind(nullptr);
    }

    // A fresh scene over the same save, as after a restart of the app. The first frame
    // runs the start steps.
    void StartEngine(bool withAds = true) {
        StopEngine();
        StartRig();
        ads.engine = engine.get();
        engine->CreateObject("ApplicationManager").AddComponent<ApplicationManager>();
        if (withAds) {
            GameObject& facade = engine->CreateObject("ReziAdManager");
            facade.SetActive(false);
            facade.AddComponent<ReziAdManager>()->network = &ads;
            facade.SetActive(true);
        }
        GameObject& root = engine->CreateObject("Board");
        root.AddComponent<PoolManager>();
        bus = engine->CreateObject("Actions").AddComponent<ActionEventDispatcher>();
        track = TrackBuilder::Build(*engine, root.transform(), layout);
        GameObject& canvas = engine->CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<UIRect>()->SetStretch();
        EconomyScene::Build(*engine, root.transform(), canvas.transform());
        Offline()._OfflineData = &table;
        Step();
    }
    void StopEngine() {
        StopRig();
        ads.engine = nullptr;
    }

    // The stored moment the app was last running, `seconds` before now.
    void AwayFor(double seconds) {
        PlayerData::_LastTimeOnline = clock.UtcNow().AddSeconds(-seconds).ToText();
        PlayerData::SaveLastTimeOnline();
    }
    void SetCoins(double value, int unit) {
        PlayerData::Coins = value;
        PlayerData::CoinUnit = unit;
        PlayerData::SaveCoins();
    }

    OfflineManager& Offline() { return *OfflineManager::Instance(); }
    SpeedUpManager& SpeedUp() { return *SpeedUpManager::Instance(); }
    EarningManager& Earning() { return *track.earning; }

    LogCapture log;
    HandAdNetwork ads;
    OfflineData table = ExampleTable();
    int noAdsNotices = 0;
    TrackBuilder::Layout layout = TrackBuilder::BesideBoard(TrackBuilder::BoardFrame{});
    ActionEventDispatcher* bus = nullptr;
    TrackBuilder::Objects track;
};
