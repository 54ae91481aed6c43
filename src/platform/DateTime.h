// DateTime: a UTC moment with millisecond resolution, and its invariant text form
// "MM/dd/yyyy HH:mm:ss" (for example "03/07/2024 18:05:09" for 7 March 2024), which is
// how the game stores moments. The bare date "01/01/2000" parses as its midnight.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class DateTime {
public:
    DateTime() = default;
    static DateTime FromUnixMilliseconds(std::int64_t ms);
    static DateTime FromUnixSeconds(std::int64_t s) { return FromUnixMilliseconds(s * 1000); }
    // Builds a moment from calendar fields (UTC); fields are not checked here.
    static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0);

    std::int64_t UnixMilliseconds() const { return _Ms; }
    double UnixSeconds() const { return static_cast<double>(_Ms) / 1000.0; }

    // Calendar fields in UTC.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    DateTime AddSeconds(double seconds) const;
    // this − other, in seconds (negative when other is later).
    double SecondsSince(const DateTime& other) const;

    // "MM/dd/yyyy HH:mm:ss".
    std::string ToText() const;
    // Accepts "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy H:mm:ss" and the bare "MM/dd/yyyy".
    // Returns false (and leaves out unchanged) for anything else or an impossible date.
    static bool TryParse(std::string_view text, DateTime& out);

    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t _Ms = 0;
};
