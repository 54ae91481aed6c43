// Shop prices and the shop's designer tables: the growth helper shared with the main buy
// button against the factor-by-factor loop it replaces, and the checks that keep a car
// from being sold for a price that would pay the player.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "foundation/CurrencyImage.h"
#include "foundation/GameData.h"
#include "foundation/Helper.h"
#include "foundation/ItemDiamondPrices.h"
#include "foundation/ItemNodeGroupData.h"

namespace {

// The growth as the prices were always grown: chunks of five factors, carried after each.
void ChunkedGrowth(double& price, int& unit, double coefficient, int n) {
    // A negative count returns before the carry, so price and unit stay exactly as given.
    if (n < 0) {
        return;
    }
    // The bound is 6, not 5, so the last step below takes one to five factors: 11 goes as 5, 5, 1
    // and 10 as 5, 5. Other groupings round differently and would break the exact comparison.
    while (n >= 6) {
        price *= std::pow(coefficient, 5);
        Helper::FixUnit(price, unit);
        n -= 5;
    }
    // With n = 0 the factor is 1, and the price is still carried into its unit.
    price *= std::pow(coefficient, n);
    Helper::FixUnit(price, unit);
}

// Puts price and unit on one scale, where a whole unit is a factor of 1000: 300 with unit 0 gives
// about 0.826. Two results can then be compared even if one has just carried and the other hasn't.
// The price must be above 0.
double Log1000(double price, int unit) {
    return std::log10(price) / 3.0 + unit;
}

TEST(ShopPrice, MatchesTheChunkedGrowthExactlyUpToTenThousandPurchases) {
    struct Case {
        double price;
        int unit;
        double coefficient;
    };
    for (Case c : {Case{300.0, 0, 1.12}, Case{270.0, 0, 1.12}, Case{1.435, 3, 1.1},
                   Case{970.1, 5, 1.05}, Case{0.001, 0, 10.0}}) {
        // 5, 6, 10 and 11 lie on either side of the points where the loop takes one more chunk,
        // the places where a different grouping would show first.
        for (int n : {0, 1, 5, 6, 7, 10, 11, 999, 4321, 10000}) {
            double expected = c.price;
            int expectedUnit = c.unit;
            ChunkedGrowth(expected, expectedUnit, c.coefficient, n);
            double price = c.price;
            int unit = c.unit;
            ItemNodeGroupData::GrowPrice(price, unit, c.coefficient, n);
            // Exact equality on doubles is meant here: GrowPrice has to multiply and carry in the
            // same order as the loop, not just come close.
            EXPECT_EQ(price, expected) << c.price << " x " << c.coefficient << "^" << n;
            EXPECT_EQ(unit, expectedUnit) << c.price << " x " << c.coefficient << "^" << n;
        }
    }
}

TEST(ShopPrice, SevenPurchasesOfTheFirstCarCost663) {
    double price = 300.0;
    int unit = 0;
    // 300 × 1.12^5 is about 528.70, and two more factors make 663.20. That is below 1000, so
    // nothing is carried and the unit stays 0.
    ItemNodeGroupData::GrowPrice(price, unit, 1.12, 7);
    EXPECT_NEAR(price, 663.2045, 1e-3);
    EXPECT_EQ(unit, 0);
    // With the ten percent discount taken off the base price first.
    price = 300.0 - 0.1 * 300.0;
    unit = 0;
    ItemNodeGroupData::GrowPrice(price, unit, 1.12, 7);
    EXPECT_NEAR(price, 596.884, 1e-3);
}

TEST(ShopPrice, AboveTheStepwiseLimitTheClosedFormContinuesTheSameCurve) {
    // Just past the limit the result sits where one more factor of the loop would put it.
    double stepwise = 300.0;
    int stepwiseUnit = 0;
    // The loop has no upper limit of its own, so it can still serve as the reference one step past
    // the point where GrowPrice changes its method.
    ChunkedGrowth(stepwise, stepwiseUnit, 1.12, ItemNodeGroupData::StepwiseGrowthLimit + 1);
    double closed = 300.0;
    int closedUnit = 0;
    ItemNodeGroupData::GrowPrice(closed, closedUnit, 1.12,
                                 ItemNodeGroupData::StepwiseGrowthLimit + 1);
    // The closed form rounds differently, so closeness is asked for instead of equality. A
    // difference of 1e-9 on this scale is about 7 parts in a billion of the price.
    EXPECT_NEAR(Log1000(closed, closedUnit), Log1000(stepwise, stepwiseUnit), 1e-9);
    EXPECT_GT(closed, 1.0);
    EXPECT_LE(closed, 1000.0);
}

TEST(ShopPrice, TwoBillionPurchasesGiveAFiniteValueFarPastTheSuffixTable) {
    double price = 300.0;
    int unit = 0;
    // The plain power has about 98 million digits, far beyond a double, and the loop would need
    // some 400 million passes. The count itself still fits an int.
    ItemNodeGroupData::GrowPrice(price, unit, 1.12, 2000000000);
    EXPECT_TRUE(std::isfinite(price));
    EXPECT_GT(price, 1.0);
    EXPECT_LE(price, 1000.0);
    // log1000(300 × 1.12^2e9) ≈ 3.28e7
    EXPECT_NEAR(static_cast<double>(unit), 2e9 * std::log10(1.12) / 3.0, 2.0);
    EXPECT_FALSE(ItemNodeGroupData::IsShowableUnit(unit, 108));
    // A unit already near the end of the int range stops there instead of wrapping.
    price = 2.0;
    unit = std::numeric_limits<int>::max() - 10;
    // Ten to the 20000th is about 6667 units, but just 10 are left below the int maximum.
    ItemNodeGroupData::GrowPrice(price, unit, 10.0, 20000);
    EXPECT_EQ(unit, std::numeric_limits<int>::max());
    EXPECT_TRUE(std::isfinite(price));
}

TEST(ShopPrice, NoGrowthWithoutACountACoefficientOrAPrice) {
    struct Case {
        double price;
        double coefficient;
        int n;
    };
    // A diamond row passes coefficient 0: a stored count must not turn its price into 0.
    for (Case c :
         {Case{25.0, 0.0, 3}, Case{300.0, 1.12, -4}, Case{-1.0, 1.12, 3}, Case{0.0, 1.12, 20000}}) {
        double price = c.price;
        int unit = 0;
        ItemNodeGroupData::GrowPrice(price, unit, c.coefficient, c.n);
        // The price must come back untouched, not merely close. The zero price is paired with a
        // large count because its logarithm isn't finite.
        EXPECT_EQ(price, c.price);
        EXPECT_EQ(unit, 0);
    }
}

TEST(ShopPrice, OnlyUnitsWithASuffixOfTheirOwnAreShowable) {
    EXPECT_TRUE(ItemNodeGroupData::IsShowableUnit(0, 108));
    // The second argument is the last unit that has a suffix, not the number of suffixes, so 108
    // itself still passes.
    EXPECT_TRUE(ItemNodeGroupData::IsShowableUnit(108, 108));
    EXPECT_FALSE(ItemNodeGroupData::IsShowableUnit(109, 108));
    EXPECT_FALSE(ItemNodeGroupData::IsShowableUnit(-1, 108));
}

// A data folder of two files for the loaders.
class ShopTableTest : public ::testing::Test {
protected:
    ShopTableTest() {
        // The test's name in the path keeps two tests of this fixture from writing into the same
        // folder.
        dir = std::filesystem::temp_directory_path() /
              ("lapyard-shop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(GameData::Load(LAPYARD_SOURCE_DIR "/data", game, error)) << error;
    }
    ~ShopTableTest() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a loader opens the path. An existing file of that name is replaced, which lets
        // the loops below reuse one name.
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path dir;
    GameData game;
};

TEST_F(ShopTableTest, TheGameTablesPriceEveryLevelOfTheDiamondBand) {
    for (int level : ItemDiamondPrices::DiamondBandLevels(game.itemNodeGroupData)) {
        // GetPrice answers -1 for a level without a row, so asking for at least 1 catches missing
        // rows as well as free cars.
        EXPECT_GE(game.itemDiamondPrices.GetPrice(level), 1) << "level " << level;
    }
    for (int id = 0; id < CurrencyEnums::CurrencyCount; ++id) {
        EXPECT_FALSE(
            game.currencyImage.GetIconCurrency(static_cast<CurrencyEnums::CurrencyId>(id)).empty());
    }
}

TEST_F(ShopTableTest, DiamondPricesAreRefusedWithTheirFileRowAndField) {
    struct Case {
        const char* rows;
        const char* expected;
    };
    // The band of the game's car table reaches levels 2 … 39.
    std::string full;
    for (int level = 2; level <= 39; ++level) {
        full += (level > 2 ? "," : "") + std::string("{\"Level\": ") + std::to_string(level) +
                ", \"Price\": 10}";
    }
    std::string withoutNine = full;
    // Cuts row 9 together with the comma after it, so the text stays valid JSON and the missing
    // level is its one defect. The colon and space in the search text keep it from matching 19, 29
    // or 39.
    withoutNine.replace(withoutNine.find("{\"Level\": 9,"),
                        std::string("{\"Level\": 9, \"Price\": 10},").size(), "");
    // Rows count from 0, and a repeated level is blamed on the second row. These tables also lack
    // most of the band, yet the message must name the faulty row and field, not just the gap.
    for (Case c : {
             Case{"{\"Level\": 2, \"Price\": -1}", "row 0: field \"Price\""},
             Case{"{\"Level\": 2, \"Price\": 0}", "row 0: field \"Price\""},
             Case{"{\"Level\": 41, \"Price\": 5}", "row 0: field \"Level\""},
             Case{"{\"Level\": 2, \"Price\": 5}, {\"Level\": 2, \"Price\": 6}",
                  "row 1: field \"Level\""},
         }) {
        ItemDiamondPrices prices;
        std::string error;
        std::string path = Write("ItemDiamondPrices.json",
                                 std::string("{\"_ItemDiamondPrices\": [") + c.rows + "]}");
        EXPECT_FALSE(ItemDiamondPrices::Load(path, game.itemNodeGroupData, prices, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find("ItemDiamondPrices.json"), std::string::npos) << error;
    }
    ItemDiamondPrices prices;
    std::string error;
    std::string path =
        Write("ItemDiamondPrices.json", "{\"_ItemDiamondPrices\": [" + withoutNine + "]}");
    EXPECT_FALSE(ItemDiamondPrices::Load(path, game.itemNodeGroupData, prices, error));
    EXPECT_NE(error.find("car level 9 can be sold for diamonds but has no row"), std::string::npos)
        << error;

    ItemDiamondPrices complete;
    path = Write("ItemDiamondPrices.json", "{\"_ItemDiamondPrices\": [" + full + "]}");
    EXPECT_TRUE(ItemDiamondPrices::Load(path, game.itemNodeGroupData, complete, error)) << error;
    EXPECT_EQ(complete.GetPrice(9), 10);
    // Level 40 lies outside the band and has no row. The -1 means "not sold for diamonds", so a
    // caller must test for it before using it as a price.
    EXPECT_EQ(complete.GetPrice(40), -1);
}

TEST_F(ShopTableTest, EveryCurrencyNeedsOneIcon) {
    struct Case {
        const char* rows;
        const char* expected;
    };
    // The last three tables have no row for currency 1 either, but the message has to point at the
    // row that is wrong in itself.
    for (Case c : {
             Case{"{\"CurrencyId\": 0, \"IconCurrency\": \"icon-diamond\"}",
                  "currency 1 has no row"},
             Case{"{\"CurrencyId\": 5, \"IconCurrency\": \"icon-diamond\"}",
                  "row 0: field \"CurrencyId\""},
             Case{"{\"CurrencyId\": 0, \"IconCurrency\": \"\"}", "row 0: field \"IconCurrency\""},
             Case{"{\"CurrencyId\": 0, \"IconCurrency\": \"a\"}, {\"CurrencyId\": 0, "
                  "\"IconCurrency\": \"b\"}",
                  "row 1: field \"CurrencyId\""},
         }) {
        CurrencyImage icons;
        std::string error;
        std::string path =
            Write("CurrencyImage.json", std::string("{\"_CurrencyProperties\": [") + c.rows + "]}");
        EXPECT_FALSE(CurrencyImage::Load(path, icons, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
