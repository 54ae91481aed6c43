// Shared set-up of the diamond shop and coca exchange tests: a running engine over an
// in-memory save with a clock that moves only with the frames, the designer tables, the
// application object, the event bus, the ads facade over a network the test answers by
// hand, and the two panels as the merge scene adds them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EconomyFixture.h"  // HandAdNetwork
#include "foundation/DiamondData.h"
#include "meta/CocaManager.h"
#include "meta/CurrencyScene.h"
#include "meta/DiamondItemView.h"
#include "meta/DiamondManager.h"
#include "meta/UICocaManager.h"
#include "meta/UIDiamondManager.h"

class CurrencyTest : public ::testing::Test, protected EngineRig {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(GameData::LoadAll(LAPYARD_SOURCE_DIR "/data", error)) << error;
        ASSERT_TRUE(DiamondData::LoadAll(LAPYARD_SOURCE_DIR "/data", error)) << error;
        ASSERT_TRUE(
            ApplicationLanguage::LoadResources(ApplicationLanguage::DefaultDataDir(), error))
            << error;
    }

    // ::testing::Test has a Run of its own.
    using EngineRig::Run;

    CurrencyTest() : EngineRig(DateTime::FromFields(2026, 1, 1, 0, 0, 0), 5) {
        PlayerData::Bind(&store);
        PlayerData::Load();
        ApplicationLanguage::ChangeLanguage("en");
        ApplicationLanguage::LoadLanguage();
        ReziAdManager::SetNoAdsNotice([this] { ++noAdsNotices; });
    }
    ~CurrencyTest() override {
        StopEngine();
        ReziAdManager::SetNoAdsNotice(nullptr);
        PlayerData::Bind(nullptr);
    }

    void StartEngine() {
        StopEngine();
        StartRig();
        ads.engine = engine.get();
        engine->CreateObject("ApplicationManager").AddComponent<ApplicationManager>();
        GameObject& facade = engine->CreateObject("ReziAdManager");
        facade.SetActive(false);
        facade.AddComponent<ReziAdManager>()->network = &ads;
        facade.SetActive(true);
        GameObject& root = engine->CreateObject("Board");
        bus = engine->CreateObject("Actions").AddComponent<ActionEventDispatcher>();
        GameObject& canvas = engine->CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<UIRect>()->SetStretch();
        CurrencyScene::Build(*engine, root.transform(), canvas.transform());
        Step();
    }
    void StopEngine() {
        StopRig();
        ads.engine = nullptr;
    }

    void SetCoins(double value, int unit) {
        PlayerData::Coins = value;
        PlayerData::CoinUnit = unit;
        PlayerData::_LastCoinSaved = -1.0;
        PlayerData::SaveCoins();
    }

    DiamondManager& Diamonds() { return *DiamondManager::Instance(); }
    UIDiamondManager& DiamondView() { return *Diamonds()._UiDiamondManager; }
    DiamondItemView& FreeRow() { return *DiamondView()._ItemViewFree; }
    CocaManager& Coca() { return *CocaManager::Instance(); }
    UICocaManager& CocaView() { return *Coca()._UiCocaManager; }

    LogCapture log;
    HandAdNetwork ads;
    int noAdsNotices = 0;
    ActionEventDispatcher* bus = nullptr;
};
