// The earning multipliers and the crediting of coins.
#include <cmath>

#include "EconomyFixture.h"
#include "board/EconomyDump.h"
#include "foundation/NumberText.h"

namespace {

class EconomyEarningTest : public EconomyTest {};

TEST_F(EconomyEarningTest, AnAmountPaysTimesOnePlusTheAbilityTimesOnePlusBothMultipliers) {
    StartEngine();
    struct Case {
        float percentPlus;
        float multi;
        float flight;
        double value;
        int unit;
        double expectedValue;
        int expectedUnit;
    };
    const Case cases[] = {
        {0.1f, 4.0f, 1.0f, 100.0, 0, 660.0, 0}, {0.0f, 0.0f, 0.0f, 100.0, 0, 100.0, 0},
        {0.0f, 4.0f, 0.0f, 300.0, 0, 1.5, 1},  // carried into the next unit
        {0.5f, 0.0f, 1.0f, 500.0, 2, 1.5, 3},  // 500 × 1.5 × 2 = 1500 at unit 2
        {0.0f, 0.0f, 0.0f, 0.0, 0, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Earning().percentPlus = c.percentPlus;
        Contains::MultiRewardCoins = c.multi;
        Contains::FlightMultiRewardCoins = c.flight;
        double value = c.value;
        int unit = c.unit;
        Earning().GetRealEarning(value, unit);
        EXPECT_NEAR(value, c.expectedValue, 1e-6);
        EXPECT_EQ(unit, c.expectedUnit);
    }
}

TEST_F(EconomyEarningTest, TheProfitPerSecondKeepsRawAndRealApart) {
    StartEngine();
    Contains::MultiRewardCoins = 4.0f;
    bus->PostEvent(ActionEnums::ActionID::UpdateEarningCoins);
    Earning().RegisterData(Car(2, 50.0f, 0));
    Earning().RegisterData(Car(2, 50.0f, 0));
    EXPECT_DOUBLE_EQ(Earning()._ProfitPerSec, 100.0);
    EXPECT_DOUBLE_EQ(Earning().ProfitPerSec(), 500.0);
    const nlohmann::json dump = EarningDump();
    EXPECT_EQ(dump["profitPerSec"]["value"], 100.0);
    EXPECT_EQ(dump["realProfitPerSec"]["value"], 500.0);
    EXPECT_EQ(dump["cars"], 2);

    // Two cars of one level: stopping one takes off one car's profit.
    Earning().UnRegisterData(Car(2, 50.0f, 0));
    EXPECT_DOUBLE_EQ(Earning()._ProfitPerSec, 50.0);
    EXPECT_DOUBLE_EQ(Earning().ProfitPerSec(), 250.0);
    EXPECT_EQ(Earning()._DataInMining.size(), 1u);
}

TEST_F(EconomyEarningTest, CreditedCoinsAddAsBigValues) {
    StartEngine();
    SetCoins(999.5, 0);
    Earning().UpdateEarning(1.0, 0);
    EXPECT_NEAR(PlayerData::Coins, 1.0005, 1e-9);
    EXPECT_EQ(PlayerData::CoinUnit, 1);
    EXPECT_EQ(store.GetInt("PlayerCoinsUnit", -1), 1);
}

// A lap inside one whole coin is not saved at once, but reaches the save five seconds
// after the last coin save although no further lap comes, and exactly when the board
// ends.
TEST_F(EconomyEarningTest, LapIncomeReachesTheSaveWithinFiveSecondsAndWhenTheBoardEnds) {
    StartEngine();
    SetCoins(5.268, 2);
    Run(1.0);
    Earning().UpdateEarning(16.0, 0);
    EXPECT_EQ(store.GetString("PlayerCoins", ""), "5.268") << "the whole-coin rule holds it back";
    Run(3.9);
    EXPECT_EQ(store.GetString("PlayerCoins", ""), "5.268");
    Run(0.2);
    const std::string afterLap = NumberText::General(PlayerData::Coins);
    EXPECT_EQ(store.GetString("PlayerCoins", ""), afterLap);

    Earning().UpdateEarning(16.0, 0);
    Run(1.0);
    EXPECT_EQ(store.GetString("PlayerCoins", ""), afterLap);
    const std::string balance = NumberText::General(PlayerData::Coins);
    StopEngine();
    EXPECT_EQ(store.GetString("PlayerCoins", ""), balance);
}

}  // namespace
