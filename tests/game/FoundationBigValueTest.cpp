// Big values: addition with carry, subtraction with borrow and clamping, products,
// quotients and comparisons, including inputs that must not hang the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../platform/LogCapture.h"
#include "foundation/Helper.h"

namespace {

struct AddCase {
    double value;
    int unit;
    double add;
    int addUnit;
    double times;
    double expectValue;
    int expectUnit;
};

class BigValueAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(BigValueAdd, AddsAndCarriesIntoNormalForm) {
    const AddCase& c = GetParam();
    double value = c.value;
    int unit = c.unit;
    Helper::AddValue(value, unit, c.add, c.addUnit, c.times);
    EXPECT_NEAR(value, c.expectValue, 1e-9);
    EXPECT_EQ(unit, c.expectUnit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BigValueAdd,
    ::testing::Values(AddCase{500, 0, 600, 0, 1, 1.1, 1},             // crosses into unit 1
                      AddCase{999, 1, 1, 2, 1, 1.999, 2},             // addend of the larger unit
                      AddCase{1000, 0, 500, 0, 1, 1.5, 1},            //
                      AddCase{1000, 0, 0, 0, 1, 1000, 0},             // exactly 1000 is not carried
                      AddCase{2, 3, 5, 1, 1, 2.000005, 3},            // smaller addend scaled down
                      AddCase{1, 5, 7, 0, 1, 1, 5},                   // tiny addend vanishes
                      AddCase{10, 0, 100, 0, 25, 2.51, 1},            // the times form
                      AddCase{999, 0, 999, 0, 1e6, 999.000999, 2}));  // carries twice

TEST(BigValue, SubtractionFollowsTheSpecifiedSteps) {
    struct Case {
        double value;
        int unit;
        double minus;
        int minusUnit;
        double expectValue;
        int expectUnit;
    };
    const Case cases[] = {
        {2, 1, 500, 0, 1.5, 1},    // borrowed to 1500 at unit 0, carried back
        {1.5, 2, 2, 1, 1.498, 2},  // subtrahend of a smaller unit
        {5, 2, 5, 2, 0, 0},        // exactly zero borrows down to unit 0
        {3, 0, 5, 0, 0, 0},        // negative difference clamps at zero
        {0.5, 2, 0, 2, 500, 1},    // an unnormalised minuend is brought into form
        {7, 6, 999, 0, 7, 6},      // six units apart: subtrahend ignored
        {7, 5, 999, 0, 7, 5},      // five apart: subtracted but below precision
    };
    for (const Case& c : cases) {
        double out = -1;
        int outUnit = -1;
        Helper::MinusValue(c.value, c.unit, c.minus, c.minusUnit, out, outUnit);
        EXPECT_NEAR(out, c.expectValue, 1e-9)
            << c.value << "@" << c.unit << " - " << c.minus << "@" << c.minusUnit;
        EXPECT_EQ(outUnit, c.expectUnit) << c.value << "@" << c.unit;
    }
}

TEST(BigValue, SubtractingALargerUnitLogsAndGivesZero) {
    LogCapture log;
    double out = -1;
    int outUnit = -1;
    Helper::MinusValue(500, 0, 1, 1, out, outUnit);
    EXPECT_EQ(out, 0.0);
    EXPECT_EQ(outUnit, 0);
    EXPECT_EQ(log.Find(LogLevel::Info, {"[Minus] Error minus."}), "[Minus] Error minus.");
}

TEST(BigValue, FixUnitAndFixNumberMoveBetweenMantissaAndUnit) {
    double value = 1234567.0;
    int unit = 0;
    EXPECT_EQ(Helper::FixUnit(value, unit), 2);
    EXPECT_NEAR(value, 1.234567, 1e-12);

    float price = 1.5f;
    int priceUnit = 2;
    EXPECT_FLOAT_EQ(Helper::FixNumber(price, priceUnit), 1500.0f);
    EXPECT_EQ(priceUnit, 1);

    float small = 0.0f;
    int smallUnit = 3;
    Helper::FixNumber(small, smallUnit);
    EXPECT_EQ(smallUnit, 0);
}

TEST(BigValue, ProductAddsUnitsAndCarries) {
    double coins = 0;
    int unit = 0;
    Helper::GetRealExchangeCoins(coins, unit, 40, 1, 50, 2);
    EXPECT_NEAR(coins, 2.0, 1e-12);
    EXPECT_EQ(unit, 4);
}

TEST(BigValue, QuotientIsSpreadIntoTheMantissaAndFloored) {
    double out = 0;
    int outUnit = 0;
    Helper::GetTimesValue(3, 2, 1.5, 1, out, outUnit);
    EXPECT_EQ(out, 2000.0);
    EXPECT_EQ(outUnit, 0);

    Helper::GetTimesValue(10, 0, 3, 0, out, outUnit);
    EXPECT_EQ(out, 3.0);
    EXPECT_EQ(outUnit, 0);
}

TEST(BigValue, DegenerateInputsEndInsteadOfSpinning) {
    // Each of these looped for ever when followed to the letter.
    double out = -1;
    int outUnit = -1;
    Helper::GetTimesValue(0, 0, 5, 1, out, outUnit);  // nothing fits, negative unit
    EXPECT_EQ(out, 0.0);
    EXPECT_EQ(outUnit, 0);
    Helper::GetTimesValue(5, 1, 0, 0, out, outUnit);  // zero divisor
    EXPECT_EQ(out, 0.0);
    EXPECT_EQ(outUnit, 0);

    double value = 0;
    int unit = 0;
    Helper::AddValue(value, unit, std::numeric_limits<double>::infinity(), 0);
    EXPECT_TRUE(std::isinf(value));

    Helper::MinusValue(0, -3, 0, -3, out, outUnit);
    EXPECT_EQ(out, 0.0);
    EXPECT_EQ(outUnit, -3);

    float number = 0.0f;
    int numberUnit = -2;
    Helper::FixNumber(number, numberUnit);
    EXPECT_EQ(numberUnit, -2);
}

TEST(BigValue, ComparisonsLookAtTheUnitFirst) {
    struct Case {
        double a;
        int aUnit;
        double b;
        int bUnit;
        bool equalOrSmaller;  // b ≤ a
        bool smaller;         // a < b
    };
    const Case cases[] = {
        {5, 1, 5, 1, true, false},   {999, 0, 1.5, 1, false, true}, {1.5, 1, 999, 0, true, false},
        {2, 3, 2.5, 3, false, true}, {0, 0, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::IsEqualOrSmaller(c.a, c.aUnit, c.b, c.bUnit), c.equalOrSmaller)
            << c.a << "@" << c.aUnit << " vs " << c.b << "@" << c.bUnit;
        EXPECT_EQ(Helper::IsSmaller(c.a, c.aUnit, c.b, c.bUnit), c.smaller)
            << c.a << "@" << c.aUnit << " vs " << c.b << "@" << c.bUnit;
    }
}

}  // namespace
