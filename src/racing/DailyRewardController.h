// DailyRewardController: the racing start screen's free reward, due once per interval
// (6 hours by default) on the UTC clock. It lives for the whole app; the first instance
// wins.
//
// The next reward moment is stored under "QUILB_NEXT_DAILY_REWARD_TIME" as the decimal
// text of the moment's 64-bit binary date form (UTC ticks of 100 ns since 1 January of
// year 1, with the UTC kind bit). Nothing stored means a reward is due now.
//
// The clock is the player's to change. A stored moment further ahead than one interval
// can only come from a clock that was set back after a grant (or a damaged value); it is
// brought back to now + one interval, so a reward is never withheld for longer than the
// interval. A value that does not read as a moment counts as nothing stored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Singleton.h"
#include "platform/DateTime.h"

class DailyRewardController : public Singleton<DailyRewardController> {
public:
    static constexpr const char* NextRewardTimeKey = "QUILB_NEXT_DAILY_REWARD_TIME";

    bool disable = false;
    int rewardIntervalHours = 6;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    int minRewardValue = 20;
    int maxRewardValue = 50;

    DailyRewardController() { _IsPersistent = true; }

    // The instance, made on a persistent object of `engine` when there is none yet.
    static DailyRewardController& Ensure(Engine& engine);

    double IntervalSeconds() const;
    DateTime NextRewardTime() const;
    // Seconds until the next reward; 0 or less when one is due.
    double TimeUntilReward() const;
    bool CanRewardNow() const { return !disable && TimeUntilReward() <= 0.0; }
    // A uniform amount in [minRewardValue, maxRewardValue], rounded down to a multiple of 5.
    int GetRandomReward() const;
    // After a grant: the next reward is one interval from now (stored).
    void ResetNextRewardTime();
    // "HH:MM:SS" of the wait (hours may pass 99).
    static std::string WaitText(double seconds);

    // The binary date form as decimal text, and back (false for anything else).
    static std::string ToBinaryText(const DateTime& moment);
    static bool FromBinaryText(std::string_view text, DateTime& out);

private:
    void Store(const DateTime& moment) const;
};
