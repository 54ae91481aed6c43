// SystemClock: UTC from the system clock, plus an offset that Advance and Set move (a
// debug time jump on a real device keeps following the wall clock from the new moment).
#pragma once

#include "platform/IClock.h"

class SystemClock : public IClock {
public:
    DateTime UtcNow() const override;
    void Advance(double seconds) override;
    void Set(const DateTime& moment) override;

private:
    static DateTime SystemNow();

    // Kept in seconds as a double so that many small steps add up without rounding.
    double _OffsetSeconds = 0.0;
};
