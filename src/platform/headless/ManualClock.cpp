/*
 * Reckons the time as a start moment plus a running sum of seconds, which Set returns to zero.
 */
#include "platform/headless/ManualClock.h"

#include <cmath>

ManualClock::ManualClock(const DateTime& start) : _Start(start) {}

DateTime ManualClock::UtcNow() const {
    return _Start.AddSeconds(_ElapsedSeconds);
}

void ManualClock::Advance(double seconds) {
    // One NaN or infinity would stay in the sum until the next Set.
    if (!std::isfinite(seconds)) {
        return;
    }
    _ElapsedSeconds += seconds;
}

void ManualClock::Set(const DateTime& moment) {
    _Start = moment;
    _ElapsedSeconds = 0.0;
}
