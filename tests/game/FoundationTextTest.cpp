// Texts of big values and durations: the reused builder, rounding, suffixes, the coin and
// coca caches, and the stored-moment form.
#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Helper.h"
#include "foundation/StringFast.h"
#include "foundation/Unit.h"

namespace {

// Pins, character by character, the texts made from big numbers, durations and stored moments. The
// first tests use the builder, the suffix table and the duration text on their own, without an
// engine. NumberTextTest then adds an ApplicationManager with a two-row suffix table, where number
// and suffix are joined and the coin and coca texts are cached. In those cache tests the order of
// requests matters, since each answer depends on what the one before left behind.
TEST(StringFastTest, GrowsByTheLargerOfTheWriteAndDoubling) {
    StringFast text(4);
    text.Append("ab");
    EXPECT_EQ(text.Capacity(), 4);
    text.Append("cdefghijkl");  // 12 needed: max(4 + 10, 8)
    EXPECT_EQ(text.Capacity(), 14);
    text.Append(std::int32_t{7});  // an int reserves 16: max(14 + 16, 28)
    EXPECT_EQ(text.Capacity(), 30);
    EXPECT_EQ(text.ToString(), "abcdefghijkl7");
}

TEST(StringFastTest, TheStringIsMadeOnceAndRemadeAfterAWrite) {
    StringFast text;
    text.Append("12");
    const std::string& first = text.ToString();
    // ToString returns a reference and not a copy, so the two results can be compared by address.
    EXPECT_EQ(&first, &text.ToString());
    text.Append("3");
    EXPECT_EQ(text.ToString(), "123");
    EXPECT_EQ(text.Clear().Append(std::int32_t{-45}).ToString(), "-45");
    // The smallest int32 has no positive counterpart in 32 bits (2147483648 is one past the
    // largest), so its digits cannot come from simply negating it.
    EXPECT_EQ(text.Clear().Append(std::int32_t{INT32_MIN}).ToString(), "-2147483648");
}

TEST(StringFastTest, MantissasRoundHalfToEven) {
    struct Case {
        double value;
        const char* text;
    };
    // Exact halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. 2.51 is
    // past the half and gives 3, and 999.5 gains a digit. 1e20 is beyond any 64-bit integer, so
    // the digits cannot come from a plain cast to one.
    const Case cases[] = {{0.0, "0"},
                          {0.5, "0"},
                          {1.5, "2"},
                          {2.5, "2"},
                          {2.51, "3"},
                          {999.5, "1000"},
                          {-1.5, "-2"},
                          {123456789.4, "123456789"},
                          {1e20, "100000000000000000000"}};
    StringFast text;
    for (const Case& c : cases) {
        EXPECT_EQ(text.Clear().Append(c.value).ToString(), c.text) << c.value;
    }
    EXPECT_EQ(text.Clear().Append(3.5f).ToString(), "4");
}

TEST(UnitTest, RowsPastTheEndShareTheLastSuffix) {
    Unit unit;
    // An empty table gives an empty suffix instead of reading a last row that is not there.
    EXPECT_EQ(unit.GetExtensionWithIndex(0), "");
    unit._UnitProperties = {{1, "K"}, {2, "M"}, {3, "B"}};
    EXPECT_EQ(unit.GetExtensionWithIndex(0), "K");
    EXPECT_EQ(unit.GetExtensionWithIndex(2), "B");
    EXPECT_EQ(unit.GetExtensionWithIndex(3), "B");
    EXPECT_EQ(unit.GetExtensionWithIndex(99), "B");
    // Only indexes past the end fall back to the last row; a negative one gives no suffix.
    EXPECT_EQ(unit.GetExtensionWithIndex(-1), "");
}

TEST(ConvertToTimeTest, MinutesAndSecondsWithTwoDigitsAtLeast) {
    EXPECT_EQ(Helper::ConvertToTime(59), "00:59");
    EXPECT_EQ(Helper::ConvertToTime(600), "10:00");
    // There is no hours part: 3725 s is 62 full minutes (3720 s) and 5 s.
    EXPECT_EQ(Helper::ConvertToTime(3725), "62:05");
    EXPECT_EQ(Helper::ConvertToTime(0), "00:00");
    EXPECT_EQ(Helper::ConvertToTime(-5), "00:00");  // a timer past its end
}

class NumberTextTest : public FoundationTest {
protected:
    NumberTextTest() {
        suffixes._UnitProperties = {{1, "K"}, {2, "M"}};
        GameObject& holder = engine->CreateObject("app");
        // The holder stays inactive until the suffix table is set, so the manager does not become
        // active without its table.
        holder.SetActive(false);
        app = holder.AddComponent<ApplicationManager>();
        app->_Unit = &suffixes;
        holder.SetActive(true);
    }
    Unit suffixes;
    ApplicationManager* app = nullptr;
};

TEST_F(NumberTextTest, EachFormWritesTheNumberThenTheSuffixOfItsUnit) {
    EXPECT_EQ(app->AppendFromUnit(std::int32_t{-12}, 0), "-12");
    // Units count from 1 while table rows count from 0: unit 2 reads row 1, "M", and unit 0 has no
    // suffix.
    EXPECT_EQ(app->AppendFromUnit(std::int32_t{12}, 2), "12M");
    EXPECT_EQ(app->AppendFromUnit(12.5f, 1), "12K");
    // With the flag set, three decimals are kept and rounded, 12.3456 to 12.346; without it the
    // number is rounded to a whole one.
    EXPECT_EQ(app->AppendFromUnit(12.3456, 1, true), "12.346K");
    EXPECT_EQ(app->AppendFromUnit(12.3456, 1, false), "12K");
    EXPECT_EQ(app->AppendFromUnit(999.5, 0, true), "1000");  // no decimals at unit 0
    EXPECT_EQ(app->AppendFromUnit(5.0, 9, true), "5.000M");  // past the table: last suffix
    EXPECT_EQ(app->AppendFromUnit(5.0, -1, true), "5.000");  // no suffix below unit 1
}

TEST_F(NumberTextTest, CoinTextIsRebuiltOnlyForAVisibleChange) {
    EXPECT_EQ(app->GetPlayerCoinsText(12.3456, 1), "12.346K");
    EXPECT_EQ(app->GetPlayerCoinsText(999.5, 0), "1000");
    EXPECT_EQ(app->GetPlayerCoinsText(2.5, 0), "2");
    // Moves below 0.001 keep the cached text, even when they would round differently.
    EXPECT_EQ(app->GetPlayerCoinsText(2.5009, 0), "2");
    // The move is measured from 2.5, the value of the last rebuild. Measured from 2.5009 it would
    // be 0.0002 and the text would stay "2".
    EXPECT_EQ(app->GetPlayerCoinsText(2.5011, 0), "3");
    // A new unit rebuilds the text even though the value is the same.
    EXPECT_EQ(app->GetPlayerCoinsText(2.5011, 1), "2.501K");
}

TEST_F(NumberTextTest, CocaTextFollowsTheWholePartAndLogsEveryRequest) {
    EXPECT_EQ(app->GetPlayerCocaText(12.9, 1), "13K");
    // A rebuild would give "12K", so "13K" shows that the cached text was returned.
    EXPECT_EQ(app->GetPlayerCocaText(12.2, 1), "13K");  // same whole part and unit: cached
    EXPECT_EQ(app->GetPlayerCocaText(13.2, 1), "13K");  // rebuilt, rounds to the same
    EXPECT_EQ(app->GetPlayerCocaText(13.2, 2), "13M");
    EXPECT_NE(log.Find(LogLevel::Info, {"GetPlayerCocaText=> value:12.2 unit:1"}), "");
}

TEST_F(NumberTextTest, StoredMomentsUseTheInvariantDateAndTimeForm) {
    EXPECT_EQ(Helper::GetUtcTimeString(), "03/07/2024 18:05:09");
    clock.Advance(3600 * 24 * 30);
    // March has 31 days, so 30 days after the 7th is April 6th; the month is written first.
    EXPECT_EQ(Helper::GetUtcTimeString(), "04/06/2024 18:05:09");
    EXPECT_EQ(Helper::GetDefaultUTCTimeString(), "01/01/2000");
    DateTime never;
    ASSERT_TRUE(DateTime::TryParse(Helper::GetDefaultUTCTimeString(), never));
    EXPECT_EQ(never, DateTime::FromFields(2000, 1, 1));
}

}  // namespace
