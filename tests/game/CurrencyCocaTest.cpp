// The coca exchange: the amount the buttons pick and its colour, the trade at 10,000 coins a
// coca, and the two balances reaching the save exactly and together.
#include "CurrencyFixture.h"

#include "engine/ui/UIText.h"
#include "foundation/NumberText.h"

namespace {

class CurrencyCocaTest : public CurrencyTest {
protected:
    void SetUp() override {
        PlayerData::Coca = 0.0;
        PlayerData::CocaUnit = 0;
        PlayerData::_LastCocaSaved = -1.0;
        PlayerData::SaveCoca();
        StartEngine();
    }
    void Open(double coins, int unit) {
        SetCoins(coins, unit);
        Coca().EnableHud();
        Step();
    }
    std::string Amount() { return CocaView().AmountText(); }
    bool Blue() {
        return CocaView()._TextValueExchange->color == UICocaManager::AffordableColour();
    }
    double StoredNumber(const char* key) {
        double value = -1.0;
        EXPECT_TRUE(NumberText::TryParse(store.GetString(key, "?"), value)) << key;
        return value;
    }
};

TEST_F(CurrencyCocaTest, TheExchangeOpensAtTheMinimumTheCoinsPayFor) {
    struct Case {
        double coins;
        int unit;
        const char* amount;
        bool blue;
    };
    // 9,999 and 10,000 coins in normal form, then 2.5 M.
    for (const Case& c : {Case{9.999, 1, "0", false}, Case{10.0, 1, "1", true},
                          Case{2.5, 2, "1", true}, Case{0.0, 0, "0", false}}) {
        SCOPED_TRACE(c.coins);
        Open(c.coins, c.unit);
        EXPECT_EQ(Amount(), c.amount);
        EXPECT_EQ(Blue(), c.blue);
        EXPECT_EQ(Coca().IsAffordable(), c.blue);
        Coca().DisableHud();
    }
}

TEST_F(CurrencyCocaTest, MaxThenExchangeTurnsTwoAndAHalfMillionCoinsIntoTwoHundredFiftyCoca) {
    Open(2.5, 2);
    ASSERT_EQ(Press("UICocaManager.Max"), PressResult::Pressed);
    EXPECT_EQ(Amount(), "250");
    EXPECT_EQ(CocaView().CostText(), "2.500M");
    EXPECT_TRUE(Blue());
    ASSERT_EQ(Press("UICocaManager.Exchange"), PressResult::Pressed);
    EXPECT_DOUBLE_EQ(PlayerData::Coca, 250.0);
    EXPECT_EQ(PlayerData::CocaUnit, 0);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 0.0);
    EXPECT_EQ(PlayerData::CoinUnit, 0);
    EXPECT_DOUBLE_EQ(StoredNumber("PlayerCoca"), 250.0);
    EXPECT_DOUBLE_EQ(StoredNumber("PlayerCoins"), 0.0);
    EXPECT_EQ(store.GetInt("PlayerCoinsUnit", -1), 0);
    // The selection starts again at the minimum: nothing is left to pay for one.
    EXPECT_EQ(Amount(), "0");
    EXPECT_FALSE(Blue());
}

TEST_F(CurrencyCocaTest, AnAmountBeyondTheCoinsTurnsRedAndIsNotTraded) {
    Open(25.0, 1);  // 25,000 coins: two coca
    ASSERT_EQ(Press("UICocaManager.Plus"), PressResult::Pressed);
    EXPECT_EQ(Amount(), "2");
    EXPECT_TRUE(Blue());
    Press("UICocaManager.Plus");
    EXPECT_EQ(Amount(), "3");
    EXPECT_FALSE(Blue());
    Press("UICocaManager.Exchange");
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 25.0);
    EXPECT_DOUBLE_EQ(PlayerData::Coca, 0.0);
    EXPECT_EQ(Amount(), "3");  // the selection stays, red
    // Minus walks back down and stops at 0.
    for (const char* expected : {"2", "1", "0", "0"}) {
        Press("UICocaManager.Minus");
        EXPECT_EQ(Amount(), expected);
    }
    Press("UICocaManager.Min");
    EXPECT_EQ(Amount(), "1");
}

TEST_F(CurrencyCocaTest, MaxHighInTheUnitsIsANormalAmountTheCoinsPayFor) {
    Open(999.999, 9);
    Press("UICocaManager.Max");
    // 99,999.9 at unit 7: the whole count, carried to 99.999 at unit 8.
    EXPECT_EQ(Coca()._ExchangeUnit, 8);
    EXPECT_DOUBLE_EQ(Coca()._ExchangeValue, 99.999);
    EXPECT_TRUE(Blue());
    Press("UICocaManager.Exchange");
    EXPECT_EQ(PlayerData::CocaUnit, 8);
    EXPECT_DOUBLE_EQ(PlayerData::Coca, 99.999);
    EXPECT_EQ(PlayerData::CoinUnit, 8);  // 999.999 − 999.990 at unit 9 leaves 9 at unit 8
    EXPECT_NEAR(PlayerData::Coins, 9.0, 1e-3);
}

TEST_F(CurrencyCocaTest, AnExchangeHighInTheUnitsIsStoredExactly) {
    // 2.5 billion coins and 1.5 thousand coca: one coca moves neither whole part.
    PlayerData::Coca = 1.5;
    PlayerData::CocaUnit = 1;
    PlayerData::_LastCocaSaved = -1.0;
    PlayerData::SaveCoca();
    Open(2.5, 3);
    Press("UICocaManager.Exchange");
    EXPECT_EQ(PlayerData::CoinUnit, 3);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 2.5 - 0.00001);
    EXPECT_DOUBLE_EQ(PlayerData::Coca, 1.501);
    EXPECT_DOUBLE_EQ(StoredNumber("PlayerCoins"), PlayerData::Coins);
    EXPECT_DOUBLE_EQ(StoredNumber("PlayerCoca"), PlayerData::Coca);
}

TEST_F(CurrencyCocaTest, TheTwoBalancesReachTheSaveTogetherOrNotAtAll) {
    Open(2.5, 2);
    store.FailWritesTo("PlayerCoins");
    Press("UICocaManager.Max");
    Press("UICocaManager.Exchange");
    // The coins were refused, so the coca written beside them was undone, in memory too.
    EXPECT_DOUBLE_EQ(StoredNumber("PlayerCoca"), 0.0);
    EXPECT_DOUBLE_EQ(StoredNumber("PlayerCoins"), 2.5);
    EXPECT_DOUBLE_EQ(PlayerData::Coca, 0.0);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 2.5);
    EXPECT_EQ(PlayerData::CoinUnit, 2);
}

TEST_F(CurrencyCocaTest, ClosingHidesThePanelAndReleasesTheDialog) {
    Open(10.0, 1);
    EXPECT_TRUE(CocaView().IsShown());
    EXPECT_EQ(ApplicationManager::Instance()->OpenDialog(), &Coca());
    // Another panel taking over closes the exchange.
    Diamonds().EnableHud();
    EXPECT_FALSE(CocaView().IsShown());
    EXPECT_FALSE(Coca().IsOpen());
    EXPECT_EQ(ApplicationManager::Instance()->OpenDialog(), &Diamonds());
    Diamonds().DisableHud();
    Coca().EnableHud();
    ASSERT_EQ(Press("UICocaManager.CloseButton"), PressResult::Pressed);
    EXPECT_FALSE(CocaView().IsShown());
    EXPECT_EQ(ApplicationManager::Instance()->OpenDialog(), nullptr);
}

}  // namespace
