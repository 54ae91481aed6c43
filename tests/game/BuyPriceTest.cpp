// Prices of the main buy button: growth per purchase in chunks of five, the discount, the
// text on the button, and purchases with coins into a box on a free cell.
#include <cmath>

#include "BuyFixture.h"
#include "foundation/ItemNodeGroupData.h"

namespace {
ItemNodeData PricedCar(float price, int unit, float coefficient) {
    ItemNodeData car;
    car.Name = "Test Car";
    car.Level = 1;
    car.Prices = price;
    car.PricesUnit = unit;
    car.PricesCoefficient = coefficient;
    car.ShowLevel = 1;
    return car;
}

// log10 of value × 1000^unit, so prices of any size compare.
double Magnitude(double value, int unit) {
    return std::log10(value) + 3.0 * unit;
}
}  // namespace

TEST(BuyPrice, GrowsByTheCoefficientPerPurchaseAcrossChunkBoundaries) {
    const ItemNodeData car = PricedCar(300.0f, 0, 1.12f);
    for (int n : {0, 1, 4, 5, 6, 10, 11, 12, 53}) {
        SCOPED_TRACE(n);
        double price = 0.0;
        int unit = -1;
        GameManager::GetPriceWithNumberBuy(car, 0.0f, n, price, unit);
        double expected = std::log10(300.0) + n * std::log10(static_cast<double>(1.12f));
        EXPECT_NEAR(Magnitude(price, unit), expected, 1e-9);
        EXPECT_LE(price, 1000.0);  // carried after every chunk
    }
}

TEST(BuyPrice, AnyNumberOfPurchasesStaysAFiniteCarriedValue) {
    // 1.5^2000 is far beyond a double taken at once; in chunks it is only a big unit.
    const ItemNodeData car = PricedCar(1.5f, 1, 1.5f);
    double price = 0.0;
    int unit = 0;
    GameManager::GetPriceWithNumberBuy(car, 0.0f, 2000, price, unit);
    ASSERT_TRUE(std::isfinite(price));
    EXPECT_GT(price, 1.0);
    EXPECT_LE(price, 1000.0);
    EXPECT_NEAR(Magnitude(price, unit), std::log10(1.5e3) + 2000 * std::log10(1.5), 1e-6);
}

TEST(BuyPrice, ANegativeCountKeepsTheDiscountedBasePrice) {
    const ItemNodeData car = PricedCar(800.0f, 2, 1.2f);
    double price = 0.0;
    int unit = 0;
    GameManager::GetPriceWithNumberBuy(car, 0.25f, -3, price, unit);
    EXPECT_DOUBLE_EQ(price, 600.0);
    EXPECT_EQ(unit, 2);
}

class BuyButtonTest : public BuyTest {
protected:
    // The board with a one-car table whose base price is 1.5 K, growing by 1.2.
    GameManager& OpenWithTestCar() {
        table._ItemNodeDatas = {PricedCar(1.5f, 1, 1.2f)};
        GameManager& board = session->Open(false);
        board._ItemNodeGroupData = &table;
        Frame();
        return board;
    }
    ItemNodeGroupData table;
};

TEST_F(BuyButtonTest, ThePriceTextFollowsPurchasesAndTheDiscount) {
    struct Case {
        int purchases;
        float discount;
        const char* text;
    };
    const Case cases[] = {
        {0, 0.0f, "1.500K"}, {1, 0.0f, "1.800K"}, {7, 0.0f, "5.375K"}, {0, 0.1f, "1.350K"}};
    GameManager& board = OpenWithTestCar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerData::SaveItemProfitCoefficient(1, c.purchases);
        board._DiscountBuy = c.discount;
        board.InitShowCar();
        EXPECT_EQ(board.GetPriceText(), c.text);
    }
}

TEST_F(BuyButtonTest, APurchasePaysDropsTheShowCarInABoxAndRaisesTheNextPrice) {
    GameManager& board = Open();
    ASSERT_EQ(board.GetShowCarLevel(), 1);
    const ItemNodeData& car = Car(1);
    const std::size_t freeBefore = board._FreeIndexXColumn.size();

    board.MainBuyCar();  // 5000 − 300

    EXPECT_NEAR(Magnitude(PlayerData::Coins, PlayerData::CoinUnit), std::log10(4700.0), 1e-9);
    EXPECT_EQ(Boxes(), 1);
    EXPECT_EQ(board._FreeIndexXColumn.size(), freeBefore - 1);
    EXPECT_EQ(store.GetInt("ShopBuyTimeItem-1", 0), 1);
    EXPECT_EQ(store.GetInt("ShopTotalBuyTimeSaved", 0), 2);
    EXPECT_NEAR(board._ShowBuyCarPrices, car.Prices * car.PricesCoefficient, 1e-3);

    // The box comes back as its car, and the count keeps the higher price.
    Settle();
    RestartBuy();
    GameManager& again = Open();
    int cars = 0;
    for (int x = 0; x < again._Column; ++x) {
        for (int y = 0; y < again._Row; ++y) {
            cars += LevelAt(x, y) == 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(cars, 1);
    EXPECT_NEAR(again._ShowBuyCarPrices, car.Prices * car.PricesCoefficient, 1e-3);
}

// The price, the car's cell and the purchase count are one change: a save that refuses a
// write after the price must not keep the coins taken without the car.
TEST_F(BuyButtonTest, APurchaseTheSaveRefusesHalfwayTakesNoCoinsFromTheSave) {
    GameManager& board = Open();
    const std::string coinsBefore = store.GetString("PlayerCoins");
    store.FailWritesTo("ItemStatic-");  // the price is stored, the car's cell refused
    board.MainBuyCar();
    store.FailWritesTo("");
    EXPECT_EQ(store.GetString("PlayerCoins"), coinsBefore);
    EXPECT_EQ(store.GetInt("ShopBuyTimeItem-1", 0), 0);

    Settle();
    RestartBuy();
    GameManager& again = Open();
    EXPECT_EQ(store.GetString("PlayerCoins"), coinsBefore);
    int cars = 0;
    for (int x = 0; x < again._Column; ++x) {
        for (int y = 0; y < again._Row; ++y) {
            cars += LevelAt(x, y) == 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(cars, 0);
}

TEST_F(BuyButtonTest, APriceBelowOneWholeUnitOfTheBalanceStillLeavesTheSave) {
    const struct {
        const char* name;
        double coins;
        int unit;
    } cases[] = {
        {"the whole part stays 4", 4.7, 1},              // 4.7 K − 300
        {"not even the third decimal moves", 5.268, 3},  // 5.268 G − a few hundred
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::Coins = c.coins;
        PlayerData::CoinUnit = c.unit;
        PlayerData::SaveCoinsExact();
        GameManager& board = Open();

        board.MainBuyCar();
        const double after = PlayerData::Coins;
        ASSERT_LT(after, c.coins);
        ASSERT_EQ(PlayerData::CoinUnit, c.unit);
        // In the save with the car at once, not only when the app is paused later.
        EXPECT_DOUBLE_EQ(std::stod(store.GetString("PlayerCoins")), after);

        Settle();
        RestartBuy();
        EXPECT_DOUBLE_EQ(PlayerData::Coins, after);
        EXPECT_EQ(PlayerData::CoinUnit, c.unit);
    }
}

TEST_F(BuyButtonTest, TooFewCoinsBuyNothing) {
    PlayerData::Coins = 299.0;
    GameManager& board = Open();
    board.MainBuyCar();
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 299.0);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), 0);
    EXPECT_EQ(Message(), "");
}

TEST_F(BuyButtonTest, AFullBoardSaysSoAndTakesNoCoins) {
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            StoreCar(2, x, y);  // the 2 × 2 board of a new player, every cell taken
        }
    }
    GameManager& board = Open();
    ASSERT_FALSE(board.IsFreeIndexGrid());
    const double coinsBefore = PlayerData::Coins;

    board.MainBuyCar();

    EXPECT_EQ(Message(), ApplicationLanguage::Text_description_no_more_park);
    EXPECT_FALSE(Message().empty());
    EXPECT_DOUBLE_EQ(PlayerData::Coins, coinsBefore);
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), 0);
    EXPECT_EQ(Boxes(), 0);
}

TEST_F(BuyButtonTest, EveryPurchaseOfALevelRaisesTheSameCountTheShopReads) {
    GameManager& board = Open();
    PlayerData::Coins = 900.0;
    PlayerData::CoinUnit = 1;
    for (int i = 0; i < 3; ++i) {
        board.MainBuyCar();
    }
    EXPECT_EQ(Boxes(), 3);
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), 3);
    const ItemNodeData& car = Car(1);
    double price = 0.0;
    int unit = 0;
    GameManager::GetPriceWithNumberBuy(car, 0.0f, 3, price, unit);
    EXPECT_DOUBLE_EQ(board._ShowBuyCarPrices, price);
    EXPECT_EQ(board.GetPriceText(), "421");  // 300 × 1.12³ = 421.5, shown whole
}
