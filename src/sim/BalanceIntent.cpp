/*
 * Keeps the target bands in one static table that is built on first use, so the pointer Find
 * returns stays valid until the program exits and is not the caller's to free.
 */
#include "sim/BalanceIntent.h"

namespace {
constexpr double kMinute = 60.0;
constexpr double kHour = 3600.0;
constexpr double kDay = 24.0 * kHour;
constexpr double kWeek = 7.0 * kDay;
}  // namespace

const std::vector<IntentBand>& BalanceIntent::Bands() {
    // "About a minute" is read as 40 s to 90 s.
    static const std::vector<IntentBand> bands{
        {5, 40.0, 1.5 * kMinute, 4, "about 1 minute"},
        {10, 10.0 * kMinute, 20.0 * kMinute, 11, "10-20 minutes"},
        {15, 1.0 * kHour, 2.0 * kHour, 19, "1-2 hours"},
        {20, 6.0 * kHour, 9.0 * kHour, 26, "6-9 hours"},
        {25, 1.5 * kDay, 2.0 * kDay, 34, "1.5-2 days"},
        {30, 6.0 * kDay, 9.0 * kDay, 40, "6-9 days"},
        {35, 2.0 * kWeek, 3.0 * kWeek, 44, "2-3 weeks"},
        {40, 4.0 * kWeek, 6.0 * kWeek, 45, "4-6 weeks"},
    };
    return bands;
}

const IntentBand* BalanceIntent::Find(int carLevel) {
    for (const IntentBand& band : Bands()) {
        if (band.carLevel == carLevel) {
            return &band;
        }
    }
    return nullptr;
}

// Both edges count as inside. Against the 600 to 1200 s band, 300 s gives 600 / 300 = 2 and 2400 s
// gives 2400 / 1200 = 2. A time of zero or less gets 1e9 instead of a division by zero.
double BalanceIntent::MissFactor(const IntentBand& band, double seconds) {
    if (seconds < band.fromSeconds) {
        return seconds > 0.0 ? band.fromSeconds / seconds : 1e9;
    }
    if (seconds > band.toSeconds) {
        return seconds / band.toSeconds;
    }
    return 1.0;
}
