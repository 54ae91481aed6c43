// Crediting coins and the profit per second of the running cars.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TrackFixture.h"

namespace {

using TrackEarningTest = TrackTest;

// Follows one balance through a change of unit. Each unit step is a factor of 1000, so 999 + 2 =
// 1001 is held as 1.001 at unit 1.
TEST_F(TrackEarningTest, CoinsAddAsBigValuesAndAreSavedWhenTheWholePartChanges) {
    EarningManager& earning = *track.earning;
    int refreshes = 0;
    ActionCallback listener = [&](const std::any&) { refreshes += 1; };
    bus->RegisterEvent(ActionEnums::ActionID::RefreshUICoins, listener);

    earning.SetCoins(999.0, 0);
    earning.UpdateEarning(2.0, 0);
    EXPECT_NEAR(PlayerData::Coins, 1.001, 1e-9);
    EXPECT_EQ(PlayerData::CoinUnit, 1);
    EXPECT_EQ(store.GetInt("PlayerCoinsUnit", 0), 1);
    EXPECT_EQ(store.GetString("PlayerCoins", ""), "1.001");

    // The old balance is scaled to the larger unit before adding: 1.001 K is 0.001001 M, which
    // gives 3.001001 at unit 2. This is the third credit, hence three refreshes.
    earning.SetCoins(3.0, 2);  // 3 M onto 1.001 K
    EXPECT_NEAR(PlayerData::Coins, 3.001001, 1e-9);
    EXPECT_EQ(PlayerData::CoinUnit, 2);
    EXPECT_EQ(refreshes, 3);

    earning.SetCoins(1.0, 0);  // too small to move the whole part at unit 2: not rewritten
    EXPECT_EQ(store.GetInt("PlayerCoinsUnit", 0), 2);
    // Searching backwards from position 0 is a prefix test. The new balance would be 3.001002, so
    // a text starting with 3.001001 is the earlier save.
    EXPECT_EQ(store.GetString("PlayerCoins", "").rfind("3.001001", 0), 0u);
}

// Not-a-number, infinity, a negative amount and a negative unit are each tried on a balance of 5,
// which must come through unchanged.
TEST_F(TrackEarningTest, ADamagedAmountIsRefusedAndTheBalanceKept) {
    EarningManager& earning = *track.earning;
    earning.SetCoins(5.0, 0);
    earning.SetCoins(std::numeric_limits<double>::quiet_NaN(), 0);
    earning.SetCoins(std::numeric_limits<double>::infinity(), 1);
    earning.SetCoins(-10.0, 0);
    earning.SetCoins(1.0, -2);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 5.0);
    EXPECT_EQ(PlayerData::CoinUnit, 0);
    EXPECT_FALSE(log.Find(LogLevel::Error, {"[Earning Manager] Refused coins"}).empty());
}

// Running cars are kept one entry per car, so two cars of level 5 are two entries. Removing one
// takes off 0.8 K, 3.1 - 0.8 = 2.3, and not the 1.6 K of both.
TEST_F(TrackEarningTest, StoppingOneOfTwoCarsOfALevelTakesOffOneCarsProfit) {
    EarningManager& earning = *track.earning;
    const ItemNodeData five = Car(5, 800.0f, 0, 8.0f);
    const ItemNodeData six = Car(6, 1.5f, 1, 8.0f);
    earning.RegisterData(five);
    earning.RegisterData(five);
    earning.RegisterData(six);
    EXPECT_NEAR(earning._ProfitPerSec, 3.1, 1e-9);  // 1600 + 1500
    EXPECT_EQ(earning._ProfitUnit, 1);

    earning.UnRegisterData(five);
    EXPECT_EQ(earning._DataInMining.size(), 2u);
    EXPECT_NEAR(earning._ProfitPerSec, 2.3, 1e-9);
    earning.UnRegisterData(Car(9, 1.0f, 3, 8.0f));  // not running: nothing changes
    EXPECT_NEAR(earning._ProfitPerSec, 2.3, 1e-9);
    earning.UnRegisterData(six);
    earning.UnRegisterData(five);
    EXPECT_NEAR(earning._ProfitPerSec, 0.0, 1e-9);
    EXPECT_TRUE(earning._DataInMining.empty());
}

TEST_F(TrackEarningTest, TheRealProfitFollowsTheTimedMultipliersWhenTheyChange) {
    EarningManager& earning = *track.earning;
    earning.RegisterData(Car(3, 100.0f, 0, 8.0f));
    EXPECT_DOUBLE_EQ(earning.ProfitPerSec(), 100.0);
    // The multiplier is a bonus added to the base of one: 1.0 turns 100 into 100 × (1 + 1) = 200.
    // The event is posted after the change so that the manager picks it up, while the stored base
    // profit stays at 100.
    Contains::MultiRewardCoins = 1.0f;
    bus->PostEvent(ActionEnums::ActionID::UpdateEarningCoins);
    EXPECT_DOUBLE_EQ(earning.ProfitPerSec(), 200.0);
    EXPECT_DOUBLE_EQ(earning._ProfitPerSec, 100.0);
}

}  // namespace
