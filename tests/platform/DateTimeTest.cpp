/*
 * Checks the conversions between Unix time, calendar fields and text, and the arithmetic on
 * moments. Most tests go one way and come back, so that a fault in either direction shows up as a
 * mismatch. Tables hold the edge cases: leap days, the moments around the epoch, and the first and
 * last second of years 1 to 9999. Parsing is strict, and arithmetic stays within the years that
 * the text form can hold.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// One moment written twice, as fields and as the text expected for it, in month/day/year order.
struct Moment {
    int year, month, day, hour, minute, second;
    const char* text;
};

// Known Unix times checked against an independent calendar.
TEST(DateTimeTest, FieldsMatchKnownUnixTimes) {
    struct Case {
        std::int64_t unixSeconds;
        Moment moment;
    };
    // Picked for where calendar code goes wrong: the leap day of 2000, a second before the epoch,
    // both ends of the year range, and 1 March 2100, which directly follows 28 February because
    // 2100 is no leap year.
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, "01/01/1970 00:00:00"}},
        {946684800, {2000, 1, 1, 0, 0, 0, "01/01/2000 00:00:00"}},
        {951782400, {2000, 2, 29, 0, 0, 0, "02/29/2000 00:00:00"}},
        {1709769909, {2024, 3, 7, 0, 5, 9, "03/07/2024 00:05:09"}},
        {1709834709, {2024, 3, 7, 18, 5, 9, "03/07/2024 18:05:09"}},
        {-1, {1969, 12, 31, 23, 59, 59, "12/31/1969 23:59:59"}},
        {-62135596800, {1, 1, 1, 0, 0, 0, "01/01/0001 00:00:00"}},
        {253402300799, {9999, 12, 31, 23, 59, 59, "12/31/9999 23:59:59"}},
        {4107542400, {2100, 3, 1, 0, 0, 0, "03/01/2100 00:00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment.text);
        const DateTime moment = DateTime::FromUnixSeconds(c.unixSeconds);
        EXPECT_EQ(moment.Year(), c.moment.year);
        EXPECT_EQ(moment.Month(), c.moment.month);
        EXPECT_EQ(moment.Day(), c.moment.day);
        EXPECT_EQ(moment.Hour(), c.moment.hour);
        EXPECT_EQ(moment.Minute(), c.moment.minute);
        EXPECT_EQ(moment.Second(), c.moment.second);
        EXPECT_EQ(moment.ToText(), c.moment.text);
        // The way back: the same fields have to give the original Unix time, with no stray
        // milliseconds.
        const DateTime built =
            DateTime::FromFields(c.moment.year, c.moment.month, c.moment.day, c.moment.hour,
                                 c.moment.minute, c.moment.second);
        EXPECT_EQ(built.UnixMilliseconds(), c.unixSeconds * 1000);
    }
}

TEST(DateTimeTest, TextRoundTripsExactly) {
    const Moment moments[] = {
        {2000, 1, 1, 0, 0, 0, "01/01/2000 00:00:00"},
        {2024, 2, 29, 23, 59, 59, "02/29/2024 23:59:59"},
        {1600, 2, 29, 12, 0, 0, "02/29/1600 12:00:00"},
        {1, 1, 1, 0, 0, 0, "01/01/0001 00:00:00"},
        {9999, 12, 31, 23, 59, 59, "12/31/9999 23:59:59"},
        {2023, 12, 31, 23, 59, 59, "12/31/2023 23:59:59"},
        {1969, 7, 20, 20, 17, 40, "07/20/1969 20:17:40"},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.text);
        const DateTime built =
            DateTime::FromFields(m.year, m.month, m.day, m.hour, m.minute, m.second);
        EXPECT_EQ(built.ToText(), m.text);
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(m.text, parsed));
        EXPECT_EQ(parsed, built);
        EXPECT_EQ(parsed.ToText(), m.text);
    }
}

// Starts at 13:14:15 and not at midnight, so a lost or shifted time of day is noticed as well. The
// range holds 2000, a leap year, and 1900, 2100 and 2200, which are not.
TEST(DateTimeTest, EveryDayOfFourCenturiesRoundTrips) {
    // 400 years is one full Gregorian cycle: every leap rule is met at least once.
    const DateTime start = DateTime::FromFields(1900, 1, 1, 13, 14, 15);
    // 400 * 365 days plus 97 leap days make 146097.
    for (int day = 0; day < 146097; ++day) {
        const DateTime moment = start.AddSeconds(day * 86400.0);
        DateTime parsed;
        // Stops at the first bad day; otherwise one fault could report thousands of failures.
        ASSERT_TRUE(DateTime::TryParse(moment.ToText(), parsed)) << moment.ToText();
        ASSERT_EQ(parsed, moment) << moment.ToText();
    }
}

// Month, day and hour may have one digit and the time may be left out, which means midnight.
// Output is padded in full again, so the text read is not always the text written.
TEST(DateTimeTest, AcceptsShortFieldsAndTheBareDate) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"01/01/2000", "01/01/2000 00:00:00"},
        {"1/1/2000", "01/01/2000 00:00:00"},
        {"3/7/2024 18:05:09", "03/07/2024 18:05:09"},
        {"03/07/2024 6:05:09", "03/07/2024 06:05:09"},
        {"12/31/9999 23:59:59", "12/31/9999 23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(c.text, parsed));
        EXPECT_EQ(parsed.ToText(), c.expected);
    }
}

// The whole text has to match: spaces or extra characters at either end are refused, not skipped,
// and impossible dates are not rolled over into the next month.
TEST(DateTimeTest, RejectsMalformedOrImpossibleText) {
    const char* cases[] = {
        "",
        "13/01/2024 00:00:00",    // month 13
        "00/10/2024 00:00:00",    // month 0
        "01/32/2024 00:00:00",    // day 32
        "01/00/2024 00:00:00",    // day 0
        "02/30/2024 00:00:00",    // no 30 February
        "02/29/2023 00:00:00",    // not a leap year
        "02/29/1900 00:00:00",    // century, not a leap year
        "04/31/2024 00:00:00",    // April has 30 days
        "01/01/2024 24:00:00",    // hour 24
        "01/01/2024 23:60:00",    // minute 60
        "01/01/2024 23:59:60",    // no leap seconds
        "01/01/0000",             // year 0
        "01/01/10000",            // five-digit year
        "01/01/24",               // two-digit year
        "01/01/2024 ",            // trailing space
        " 01/01/2024",            // leading space
        "01/01/2024 00:00:00x",   // trailing junk
        "01/01/2024 00:00",       // no seconds
        "01/01/2024 00:0:00",     // one-digit minutes
        "01/01/2024 000:00:00",   // three-digit hour
        "001/01/2024",            // three-digit month
        "01-01-2024",             // other separators
        "2024-01-01T00:00:00",    // another format
        "+1/01/2024",             // sign
        "01/01/2024 00:00:00.5",  // fraction
        "never",
    };
    // A recognisable value that no failed parse would plausibly produce, so the check below shows
    // that TryParse leaves its output alone when it returns false.
    const DateTime untouched = DateTime::FromUnixSeconds(12345);
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        DateTime out = untouched;
        EXPECT_FALSE(DateTime::TryParse(text, out));
        EXPECT_EQ(out, untouched);
    }
}

TEST(DateTimeTest, ArithmeticInSeconds) {
    const DateTime start = DateTime::FromFields(2024, 2, 28, 23, 59, 30);
    const DateTime later = start.AddSeconds(45.0);
    // 45 s from 23:59:30 crosses midnight, and as 2024 is a leap year the next day is 29 February.
    EXPECT_EQ(later.ToText(), "02/29/2024 00:00:15");
    EXPECT_DOUBLE_EQ(later.SecondsSince(start), 45.0);
    EXPECT_DOUBLE_EQ(start.SecondsSince(later), -45.0);
    // Text shows whole seconds only, so the quarter second is checked in milliseconds.
    EXPECT_EQ(start.AddSeconds(0.25).UnixMilliseconds(), start.UnixMilliseconds() + 250);
    EXPECT_EQ(start.AddSeconds(-86400.0).ToText(), "02/27/2024 23:59:30");
}

TEST(DateTimeTest, AddSecondsStaysWithinWritableYears) {
    // Lengths come from the save; a garbage length must not overflow or write a moment
    // that cannot be read back.
    const DateTime start = DateTime::FromFields(2024, 1, 1);
    // 1e300 fits no 64-bit integer, and converting it would be undefined behaviour, so the limit
    // has to be applied while the value is still a double.
    EXPECT_EQ(start.AddSeconds(1e300).ToText(), "12/31/9999 23:59:59");
    EXPECT_EQ(start.AddSeconds(-1e300).ToText(), "01/01/0001 00:00:00");
    EXPECT_EQ(start.AddSeconds(std::numeric_limits<double>::infinity()).ToText(),
              "12/31/9999 23:59:59");
    // NaN lies in neither direction, so there is no end to clamp to and the start comes back
    // unchanged.
    EXPECT_EQ(start.AddSeconds(std::numeric_limits<double>::quiet_NaN()), start);
}

// Plain integer division gives -1 / 1000 = 0, which would show the first second of 1970. Rounding
// down gives -1, the last second of 1969.
TEST(DateTimeTest, MillisecondsBeforeTheEpochFloorToTheEarlierSecond) {
    const DateTime moment = DateTime::FromUnixMilliseconds(-1);
    EXPECT_EQ(moment.ToText(), "12/31/1969 23:59:59");
    EXPECT_LT(moment, DateTime::FromUnixMilliseconds(0));
}

}  // namespace
