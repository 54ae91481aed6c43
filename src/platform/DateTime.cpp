/*
 * Keeps a moment as a count of milliseconds since 1970 and converts it to and from calendar fields
 * and text. Parsing goes through ReadFields, which checks the shape, then FieldsInRange, which
 * checks the calendar, and only then FromFields. The other way, the getters and ToText split the
 * count into a day number, which CivilFromDays turns into a date, and the milliseconds within that
 * day.
 */
#include "platform/DateTime.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerDay = 86'400'000;

// Rounds towards minus infinity, while C++ division rounds towards zero. One millisecond before
// 1970 must fall on day −1: −1 / 86400000 gives 0 with a remainder, the signs differ, so the
// quotient becomes −1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
// Pure integer arithmetic, so the result does not depend on the C library or time zone.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day comes last, shifting no other month.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t shiftedMonth = month > 2 ? month - 3 : month + 9;
    // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
    // for May.
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the days in 400 years; 719468 moves day 0 from 1 March of year 0 to 1 January
    // 1970. For 7 March 2024: 5 * 146097 + 8772 − 719468 = 19789.
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

CivilDate CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era this is (146096 −
    // 100 + 4 − 1) / 365 = 399; without the last term it would reach 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) {
        return 29;
    }
    // month must be 1 to 12 here; FieldsInRange checks it before calling.
    return days[month - 1];
}

// The first and last moments that have a stored text form (years 1 to 9999).
const std::int64_t kMinMs = DaysFromCivil(1, 1, 1) * kMsPerDay;
const std::int64_t kMaxMs = DaysFromCivil(10000, 1, 1) * kMsPerDay - 1;

// Reads the fixed shapes of a stored moment; every field is plain ASCII digits.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : _Text(text) {}

    bool AtEnd() const { return _Pos == _Text.size(); }

    bool Expect(char c) {
        if (AtEnd() || _Text[_Pos] != c) {
            return false;
        }
        ++_Pos;
        return true;
    }

    // Reads between minDigits and maxDigits digits (as many as are there, up to max).
    bool Number(std::size_t minDigits, std::size_t maxDigits, int& out) {
        std::size_t count = 0;
        int value = 0;
        // At most four digits are asked for, so value cannot overflow. A failed call may leave the
        // cursor moved, so ReadFields gives up at the first failure.
        while (count < maxDigits && !AtEnd() && IsDigit(_Text[_Pos])) {
            value = value * 10 + (_Text[_Pos] - '0');
            ++_Pos;
            ++count;
        }
        if (count < minDigits) {
            return false;
        }
        // "123/..." must not read as month 12 followed by junk: a field ends at a non-digit.
        if (!AtEnd() && IsDigit(_Text[_Pos])) {
            return false;
        }
        out = value;
        return true;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view _Text;
    std::size_t _Pos = 0;
};

struct Fields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

bool ReadFields(std::string_view text, Fields& f) {
    TextCursor cursor(text);
    if (!cursor.Number(1, 2, f.month) || !cursor.Expect('/') || !cursor.Number(1, 2, f.day) ||
        !cursor.Expect('/') || !cursor.Number(4, 4, f.year)) {
        return false;
    }
    if (cursor.AtEnd()) {
        return true;
    }
    return cursor.Expect(' ') && cursor.Number(1, 2, f.hour) && cursor.Expect(':') &&
           cursor.Number(2, 2, f.minute) && cursor.Expect(':') && cursor.Number(2, 2, f.second) &&
           cursor.AtEnd();
}

bool FieldsInRange(const Fields& f) {
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12) {
        return false;
    }
    if (f.day < 1 || f.day > DaysInMonth(f.year, f.month)) {
        return false;
    }
    // No lower bounds are needed: TextCursor accepts no sign, so these fields cannot be negative.
    return f.hour <= 23 && f.minute <= 59 && f.second <= 59;
}

}  // namespace

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms) {
    DateTime moment;
    moment._Ms = ms;
    return moment;
}

// A day past the month's end runs on into the next month (31 April becomes 1 May), so TryParse
// checks the fields first.
DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = DaysFromCivil(year, month, day);
    const std::int64_t seconds =
        static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
    return FromUnixMilliseconds(days * kMsPerDay + seconds * kMsPerSecond);
}

int DateTime::Year() const {
    return CivilFromDays(FloorDiv(_Ms, kMsPerDay)).year;
}

int DateTime::Month() const {
    return CivilFromDays(FloorDiv(_Ms, kMsPerDay)).month;
}

int DateTime::Day() const {
    return CivilFromDays(FloorDiv(_Ms, kMsPerDay)).day;
}

int DateTime::Hour() const {
    // The floored day keeps this between 0 and 86399999, even before 1970. At 18:05:09 it is
    // 65109000: hour 18, minute 1085 % 60 = 5, second 65109 % 60 = 9.
    const std::int64_t msOfDay = _Ms - FloorDiv(_Ms, kMsPerDay) * kMsPerDay;
    return static_cast<int>(msOfDay / 3'600'000);
}

int DateTime::Minute() const {
    const std::int64_t msOfDay = _Ms - FloorDiv(_Ms, kMsPerDay) * kMsPerDay;
    return static_cast<int>(msOfDay / 60'000 % 60);
}

int DateTime::Second() const {
    const std::int64_t msOfDay = _Ms - FloorDiv(_Ms, kMsPerDay) * kMsPerDay;
    return static_cast<int>(msOfDay / 1000 % 60);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // A stored length of time comes from the save, so it may be anything: NaN leaves the
    // moment alone and huge values stop at the first or last moment that can be written
    // back as text, rather than overflowing.
    if (std::isnan(seconds)) {
        return *this;
    }
    const double target = static_cast<double>(_Ms) + seconds * 1000.0;
    // The limits are tested before llround, whose result is unspecified for values that do not fit
    // in its return type. Infinities stop here too.
    if (target <= static_cast<double>(kMinMs)) {
        return FromUnixMilliseconds(kMinMs);
    }
    if (target >= static_cast<double>(kMaxMs)) {
        return FromUnixMilliseconds(kMaxMs);
    }
    return FromUnixMilliseconds(static_cast<std::int64_t>(std::llround(target)));
}

double DateTime::SecondsSince(const DateTime& other) const {
    return static_cast<double>(_Ms - other._Ms) / 1000.0;
}

std::string DateTime::ToText() const {
    const CivilDate date = CivilFromDays(FloorDiv(_Ms, kMsPerDay));
    char buffer[64];
    // Milliseconds are dropped, so text read back can be up to 999 ms earlier. TryParse refuses
    // text from outside years 1 to 9999.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", date.month, date.day,
                  date.year, Hour(), Minute(), Second());
    return buffer;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
    Fields f;
    if (!ReadFields(text, f) || !FieldsInRange(f)) {
        return false;
    }
    out = FromFields(f.year, f.month, f.day, f.hour, f.minute, f.second);
    return true;
}
