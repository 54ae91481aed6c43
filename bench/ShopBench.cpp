// The shop with a damaged save that claims two billion purchases of every car level.
//   - ShopOpen: opening the shop (every shown row priced from its stored count) and
//     closing it again. Target: under a millisecond.
//   - ShopPriceGrowth: one price after two billion purchases, as the main buy button and
//     every shop row work it out.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/ApplicationLanguage.h"
#include "app/GameStartup.h"
#include "app/host/GameHost.h"
#include "app/host/LaunchOptions.h"
#include "app/host/Platform.h"
#include "base/Log.h"
#include "board/GameManager.h"
#include "foundation/GameData.h"
#include "foundation/ItemNodeGroupData.h"
#include "meta/ShopManager.h"
#include "platform/IPreferenceStore.h"

#include "BenchSession.h"

namespace {
constexpr int kPurchases = 2000000000;
constexpr int kLongestStart = 900;

struct ShopGame : bench::BenchSession {
    ShopGame() {
        std::string error;
        if (!CreatePlatform()) {
            return;
        }
        if (!GameData::LoadAll(ApplicationLanguage::DefaultDataDir(), error)) {
            failure = "no designer data: " + error;
            return;
        }
        const int levels = GameData::Assets().itemNodeGroupData.GetMaxLevel();
        for (int level = 1; level <= levels; ++level) {
            platform->prefs().SetInt("ShopBuyTimeItem-" + std::to_string(level), kPurchases);
        }
        platform->prefs().SetInt("ShopTotalBuyTimeSaved", levels + 1);
        // Every car revealed, so every row is priced.
        platform->prefs().SetInt("PlayerLevelUnlocked", levels);
        if (!StartSession()) {
            return;
        }
        for (int i = 0; i < kLongestStart && !ShopManager::Instance(); ++i) {
            host->RunFrame();
        }
        for (int i = 0; i < kLongestStart; ++i) {
            host->RunFrame();
            GameManager* board = GameManager::Instance();
            if (board && board->_IsReady && board->_Column > 0) {
                break;
            }
        }
        if (!ShopManager::Instance()) {
            failure = "the board has no shop";
        }
    }
    static ShopGame& Get() {
        static ShopGame game;
        return game;
    }
};

void BM_ShopOpen(benchmark::State& state) {
    ShopGame& game = ShopGame::Get();
    if (!game.failure.empty()) {
        state.SkipWithError(game.failure.c_str());
        return;
    }
    ShopManager* shop = ShopManager::Instance();
    for (auto _ : state) {
        shop->EnableShop();
        shop->DisableShop();
    }
}
BENCHMARK(BM_ShopOpen)->Unit(benchmark::kMicrosecond);

void BM_ShopPriceGrowth(benchmark::State& state) {
    for (auto _ : state) {
        double price = 300.0;
        int unit = 0;
        benchmark::DoNotOptimize(price);
        ItemNodeGroupData::GrowPrice(price, unit, 1.12, kPurchases);
        benchmark::DoNotOptimize(unit);
    }
}
BENCHMARK(BM_ShopPriceGrowth);
}  // namespace
