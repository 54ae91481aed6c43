// Shared set-up of the track tests: a running engine over an in-memory save with a clock
// that moves only with the frames and a seeded random source, the designer tables, the
// scene's pools and event bus, and the track built as the board scene builds it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../platform/LogCapture.h"
#include "board/BasePlaneMoving.h"
#include "board/EarningManager.h"
#include "board/GameMovingManager.h"
#include "board/TrackBuilder.h"
#include "board/TrackSlots.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/Contains.h"
#include "foundation/GameData.h"
#include "foundation/PlayerData.h"
#include "foundation/PoolExtension.h"
#include "foundation/PoolManager.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/memory/MemoryPreferenceStore.h"

class TrackTest : public ::testing::Test {
public:
    static ItemNodeData Car(int level, float profit, int unit, float lapTime) {
        ItemNodeData data;
        data.Level = level;
        data.ProfitPerSec = profit;
        data.ProfitPerSecUnit = unit;
        data.PerCircleTime = lapTime;
        return data;
    }

protected:
    static constexpr float Frame = 1.0f / 60.0f;

    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(GameData::LoadAll(LAPYARD_SOURCE_DIR "/data", error)) << error;
    }

    TrackTest() : clock(DateTime::FromFields(2024, 3, 7, 18, 5, 9)), random(11) {
        PlayerData::Bind(&store);
        PlayerData::Load();
        PlayerData::Coins = 0.0;
        PlayerData::CoinUnit = 0;
        Contains::MultiRewardCoins = 0.0f;
        Contains::FlightMultiRewardCoins = 0.0f;
        StartEngine();
    }
    ~TrackTest() override {
        engine.reset();
        PlayerData::Bind(nullptr);
    }

    // A fresh scene over the same save, as after a restart of the app.
    void StartEngine() {
        engine.reset();
        engine = std::make_unique<Engine>(Engine::Services{&clock, &random, &store});
        scene = &engine->CreateObject("Scene");
        scene->AddComponent<PoolManager>();
        bus = engine->CreateObject("Actions").AddComponent<ActionEventDispatcher>();
        track = TrackBuilder::Build(*engine, scene->transform(), layout);
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine->Frame(Frame);
        }
    }

    // A running car of the given data, taken from the track's pool.
    BasePlaneMoving* TakeCar(const ItemNodeData& data) {
        GameObject* object =
            PoolExtension::GetPool(*track.moving, PoolEnums::PoolId::BaseItemMoving, true);
        if (!object) {
            return nullptr;
        }
        auto* car = object->GetComponent<BasePlaneMoving>();
        car->SetItemData(data, "car-" + std::to_string(data.Level));
        return car;
    }

    LogCapture log;
    MemoryPreferenceStore store;
    ManualClock clock;
    SeededRandom random;
    TrackBuilder::Layout layout = TrackBuilder::BesideBoard(TrackBuilder::BoardFrame{});
    std::unique_ptr<Engine> engine;
    GameObject* scene = nullptr;
    ActionEventDispatcher* bus = nullptr;
    TrackBuilder::Objects track;
};
