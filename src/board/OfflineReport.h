// OfflineReport: what else came about while the player was away, told on the offline
// panel beside the amount: the wheel spins that came back, the bonus car that became
// ready, and the timed coin multipliers (x5 coins, the flight's) whose period ran out.
//
// It reads the stored moments as the board start finds them, before any feature renews
// them, and counts only what happened between leaving and now: a spin already waiting or
// a period that had ended before the player left is not news.
#pragma once

#include "platform/DateTime.h"

class OfflineReport {
public:
    int _SpinsRefilled = 0;       // wheel spins that came back while away
    bool _BonusCarReady = false;  // the bonus car's wait ran out while away
    int _MultipliersEnded = 0;    // timed coin multiplier periods that ran out while away

    // From the stored player state, for an absence from `left` to `now`.
    static OfflineReport Of(const DateTime& left, const DateTime& now);

    bool IsEmpty() const {
        return _SpinsRefilled == 0 && !_BonusCarReady && _MultipliersEnded == 0;
    }
};
