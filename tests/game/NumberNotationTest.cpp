// The notations of big values: the digits each shows across the unit range, the rounding
// that carries into the next exponent, and the app object's texts in the chosen notation
// (the suffix form unchanged, the caches rewritten on a switch).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FoundationTestSupport.h"
#include "engine/GameObject.h"
#include "foundation/ApplicationManager.h"
#include "foundation/ComfortOptions.h"
#include "foundation/GameData.h"
#include "foundation/NumberText.h"
#include "foundation/Unit.h"

namespace {

using Notation = NumberText::Notation;

struct Case {
    double value;
    int unit;
    const char* scientific;  // "" where no exponent is written
    const char* engineering;
};

// One value a unit from the smallest amount with an exponent up to far past the table.
const Case kCases[] = {
    {999.0, 0, "", ""},  // below 1000: as always
    {999.999, 0, "", ""},
    {1000.0, 0, "1.00e3", "1.00e3"},  // the normal form's 1000 at unit 0
    {1.0, 1, "1.00e3", "1.00e3"},
    {1.234, 1, "1.23e3", "1.23e3"},
    {12.345, 1, "1.23e4", "12.3e3"},  // 12.345 rounds down at three digits
    {123.456, 1, "1.23e5", "123e3"},
    {999.4, 1, "9.99e5", "999e3"},
    {999.6, 1, "1.00e6", "1.00e6"},  // rounding reaches the next step
    {9.996, 1, "1.00e4", "10.0e3"},  // the next digit, within the step
    {99.96, 1, "1.00e5", "100e3"},
    {1.5, 2, "1.50e6", "1.50e6"},
    {12.3, 2, "1.23e7", "12.3e6"},
    {1.23, 15, "1.23e45", "1.23e45"},
    {45.6, 15, "4.56e46", "45.6e45"},
    {7.0, 40, "7.00e120", "7.00e120"},  // past the suffix table
    {5000.0, 1, "5.00e6", "5.00e6"},    // a price spread into a larger mantissa
};

TEST(NumberNotationTest, EachNotationShowsThreeSignificantDigits) {
    for (const Case& c : kCases) {
        std::string scientific;
        std::string engineering;
        NumberText::TryExponent(Notation::Scientific, c.value, c.unit, scientific);
        NumberText::TryExponent(Notation::Engineering, c.value, c.unit, engineering);
        EXPECT_EQ(scientific, c.scientific) << c.value << " at unit " << c.unit;
        EXPECT_EQ(engineering, c.engineering) << c.value << " at unit " << c.unit;
    }
}

TEST(NumberNotationTest, TheSuffixNotationAndOddMantissasKeepTheSuffixForm) {
    std::string out = "untouched";
    EXPECT_FALSE(NumberText::TryExponent(Notation::Suffixes, 1.23, 15, out));
    EXPECT_FALSE(NumberText::TryExponent(Notation::Scientific, 0.0, 3, out));
    EXPECT_FALSE(NumberText::TryExponent(Notation::Scientific, std::nan(""), 3, out));
    EXPECT_FALSE(NumberText::TryExponent(Notation::Engineering, 1.0 / 0.0, 3, out));
    EXPECT_FALSE(NumberText::TryExponent(Notation::Scientific, 0.5, 1, out));  // 500
    EXPECT_EQ(out, "untouched");
}

TEST(NumberNotationTest, NamesReadBackAndUnknownNamesAreRefused) {
    for (int i = 0; i < NumberText::NotationCount; ++i) {
        auto notation = static_cast<Notation>(i);
        Notation read = Notation::Suffixes;
        ASSERT_TRUE(NumberText::TryParseNotation(NumberText::NotationName(notation), read));
        EXPECT_EQ(read, notation);
    }
    Notation read = Notation::Engineering;
    EXPECT_FALSE(NumberText::TryParseNotation("Scientific", read));
    EXPECT_EQ(read, Notation::Engineering);
}

class NotationTextTest : public FoundationTest {
protected:
    NotationTextTest() {
        std::string error;
        EXPECT_TRUE(GameData::LoadAll(LAPYARD_SOURCE_DIR "/data", error)) << error;
        GameObject& holder = engine->CreateObject("app");
        holder.SetActive(false);
        app = holder.AddComponent<ApplicationManager>();
        app->_Unit = &GameData::Assets().unit;
        holder.SetActive(true);
    }
    ApplicationManager* app = nullptr;
};

TEST_F(NotationTextTest, ScientificShowsTheExponentWhereSuffixesShowTheTwoLetterUnit) {
    EXPECT_EQ(app->AppendFromUnit(1.23, 15, true), "1.230ak");
    app->SetNotation(Notation::Scientific);
    EXPECT_EQ(app->AppendFromUnit(1.23, 15, true), "1.23e45");
    EXPECT_EQ(app->AppendFromUnit(1.23, 15, false), "1.23e45");  // whole-number texts too
    EXPECT_EQ(app->AppendFromUnit(12.5f, 2), "1.25e7");
    EXPECT_EQ(app->AppendFromUnit(std::int32_t{640}, 0), "640");
    app->SetNotation(Notation::Engineering);
    EXPECT_EQ(app->AppendFromUnit(12.3, 2, true), "12.3e6");
}

// One amount per step of the unit range as each notation writes it: the suffix form keeps
// its mantissa with three decimals and the unit's letters; the exponent forms show three
// significant digits with the whole exponent.
TEST_F(NotationTextTest, EachNotationWritesTheSameAmountsAcrossTheUnitRange) {
    struct Row {
        double value;
        int unit;
        const char* suffixes;
        const char* scientific;
        const char* engineering;
    };
    const Row rows[] = {
        {640.0, 0, "640", "640", "640"},
        {1.5, 1, "1.500K", "1.50e3", "1.50e3"},
        {12.345, 2, "12.345M", "1.23e7", "12.3e6"},
        {123.456, 3, "123.456B", "1.23e11", "123e9"},
        {9.999, 4, "9.999T", "1.00e13", "10.0e12"},
        {1.0, 5, "1.000aa", "1.00e15", "1.00e15"},
        {1.23, 15, "1.230ak", "1.23e45", "1.23e45"},
        {45.6, 40, "45.600bj", "4.56e121", "45.6e120"},
        {999.9, 108, "999.900dz", "1.00e327", "1.00e327"},
    };
    const Notation notations[] = {Notation::Suffixes, Notation::Scientific, Notation::Engineering};
    for (const Row& row : rows) {
        const char* expected[] = {row.suffixes, row.scientific, row.engineering};
        for (int i = 0; i < 3; ++i) {
            app->SetNotation(notations[i]);
            EXPECT_EQ(app->AppendFromUnit(row.value, row.unit, true), expected[i])
                << row.value << " at unit " << row.unit << " in "
                << NumberText::NotationName(notations[i]);
        }
    }
}

TEST_F(NotationTextTest, ASwitchRewritesTheCachedBalancesAtOnce) {
    EXPECT_EQ(app->GetPlayerCoinsText(12.3456, 1), "12.346K");
    EXPECT_EQ(app->GetPlayerCocaText(4.5, 2), "4M");
    app->SetNotation(Notation::Scientific);
    // The same values: only the notation changed, and the texts follow it.
    EXPECT_EQ(app->GetPlayerCoinsText(12.3456, 1), "1.23e4");
    EXPECT_EQ(app->GetPlayerCocaText(4.5, 2), "4.50e6");
    app->SetNotation(Notation::Suffixes);
    EXPECT_EQ(app->GetPlayerCoinsText(12.3456, 1), "12.346K");
}

TEST_F(NotationTextTest, TheStoredChoiceIsReadAtStartAndOutOfRangeMeansSuffixes) {
    ComfortOptions::SetNotation(Notation::Engineering);
    EXPECT_EQ(ComfortOptions::Notation(), Notation::Engineering);
    store.SetInt(ComfortOptions::NotationKey, 7);
    EXPECT_EQ(ComfortOptions::Notation(), Notation::Suffixes);
    store.SetInt(ComfortOptions::NotationKey, -1);
    EXPECT_EQ(ComfortOptions::Notation(), Notation::Suffixes);

    // The app object reads the choice when it is configured, as at every start.
    store.SetInt(ComfortOptions::NotationKey, 1);
    app->InitConfig();
    EXPECT_EQ(app->_Notation, Notation::Scientific);
}

}  // namespace
