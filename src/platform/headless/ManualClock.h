// ManualClock: a clock that only moves when told. Headless runs start it at a chosen
// moment and advance it by each frame's unscaled time, so a run repeats exactly.
#pragma once

#include "platform/IClock.h"

class ManualClock : public IClock {
public:
    explicit ManualClock(const DateTime& start);

    DateTime UtcNow() const override;
    void Advance(double seconds) override;
    void Set(const DateTime& moment) override;

private:
    DateTime _Start;
    // Frames are 1/60 s, which is no whole number of milliseconds: the sum is kept in
    // seconds and rounded only when read, so sixty frames make exactly one second.
    double _ElapsedSeconds = 0.0;
};
