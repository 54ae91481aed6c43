// IClock: where the game reads the current UTC moment. Nothing else reads the wall clock,
// so headless runs and tests can set and move time.
#pragma once

#include "platform/DateTime.h"

class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime UtcNow() const = 0;
    // Moves the clock by this many seconds (may be negative). A clock that follows the
    // system time keeps the offset on top of it.
    virtual void Advance(double seconds) = 0;
    virtual void Set(const DateTime& moment) = 0;
};
