#include "sim/CasualStrategy.h"

#include <cmath>

// Sessions start every quarter of a day; a session over leaves until the next start.
double CasualStrategy::AbsenceDue(double playSeconds) {
    const double period = DaySeconds / SessionsPerDay;
    const double intoPeriod = std::fmod(playSeconds, period);
    if (intoPeriod < SessionSeconds) {
        return 0.0;
    }
    return period - intoPeriod;
}
