/*
 * Adds a movable offset to the system clock, so simulated time keeps running at the real pace.
 */
#include "platform/SystemClock.h"

#include <chrono>
#include <cmath>

DateTime SystemClock::UtcNow() const {
    return SystemNow().AddSeconds(_OffsetSeconds);
}

void SystemClock::Advance(double seconds) {
    // A NaN or infinity added once would stay in the offset through every later Advance.
    if (!std::isfinite(seconds)) {
        return;
    }
    _OffsetSeconds += seconds;
}

void SystemClock::Set(const DateTime& moment) {
    // Replaces earlier jumps: with the system at 12:00, setting 15:00 stores 10800.
    _OffsetSeconds = moment.SecondsSince(SystemNow());
}

DateTime SystemClock::SystemNow() {
    // system_clock counts from the Unix epoch in UTC (guaranteed since C++20).
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    return DateTime::FromUnixMilliseconds(static_cast<std::int64_t>(ms));
}
