#include "board/OfflineReport.h"

#include <algorithm>
#include <string>

#include "foundation/GameConfig.h"
#include "foundation/PlayerData.h"

namespace {
constexpr int SpinSeconds = GameConfig::NextTimeWaitingForSpin;
constexpr int MaxSpins = GameConfig::MaxNumberTurnForSpin;
// The wheel counts at most this long since its last spin (it refills no further anyway).
constexpr double MaxCountedSpinSeconds = 1800.0;

// The spins the wheel holds at `moment` by its stored clock, as the wheel counts them.
int SpinsAt(const DateTime& moment) {
    DateTime last;
    double elapsed = MaxCountedSpinSeconds;
    if (DateTime::TryParse(PlayerData::_LastTimeSpinLucky, last)) {
        elapsed = std::clamp(moment.SecondsSince(last), 0.0, MaxCountedSpinSeconds);
    }
    const int refilled = static_cast<int>(elapsed) / SpinSeconds;
    return std::clamp(PlayerData::_LastNumberTurnSpin + refilled, 0, MaxSpins);
}

// True when the moment `start` + `seconds` lies after `left` and not after `now`.
bool EndsBetween(const std::string& start, double seconds, const DateTime& left,
                 const DateTime& now) {
    DateTime begin;
    if (!(seconds > 0.0) || !DateTime::TryParse(start, begin)) {
        return false;
    }
    const DateTime end = begin.AddSeconds(seconds);
    return end.SecondsSince(left) > 0.0 && now.SecondsSince(end) >= 0.0;
}
}  // namespace

OfflineReport OfflineReport::Of(const DateTime& left, const DateTime& now) {
    OfflineReport report;
    if (!(now.SecondsSince(left) > 0.0)) {
        return report;
    }
    report._SpinsRefilled = std::max(0, SpinsAt(now) - SpinsAt(left));
    report._BonusCarReady = EndsBetween(PlayerData::_LastTimeAppearBonusReward,
                                        GameConfig::MaxTimeWaitingAppearBonus, left, now);
    report._MultipliersEnded = (EndsBetween(PlayerData::_LastTimeMultiRewardCoins,
                                            PlayerData::TotalTimeMultiRewardCoins, left, now)
                                    ? 1
                                    : 0) +
                               (EndsBetween(PlayerData::_LastTimeFlightMultiRewardCoins,
                                            PlayerData::TotalTimeFlightMultiRewardCoins, left, now)
                                    ? 1
                                    : 0);
    return report;
}
