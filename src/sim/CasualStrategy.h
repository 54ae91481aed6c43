// CasualStrategy: plays as steady for a few minutes a few times a day and is away in
// between; the absences pass through the game's own offline profit, collected without an
// advertisement when the player comes back.
#pragma once

#include "sim/SteadyStrategy.h"

class CasualStrategy : public SteadyStrategy {
public:
    static constexpr double SessionSeconds = 5.0 * 60.0;
    static constexpr int SessionsPerDay = 4;
    static constexpr double DaySeconds = 24.0 * 3600.0;

    std::string Name() const override { return "casual"; }
    double AbsenceDue(double playSeconds) override;
};
