// EquipmentPeriod: the arithmetic of a timed multiplier's period, stored as its start
// moment and its length in seconds (PlayerData), so it goes on counting while the game is
// closed.
//
// A clock set back puts the stored start in the future. Counting from there would keep
// the period alive until the clock caught up, so the time left never exceeds the length,
// and a holder re-anchors such a start at the present (IsAhead) when it next checks.
#pragma once

#include <string>

#include "foundation/GameConfig.h"
#include "platform/DateTime.h"

class EquipmentPeriod {
public:
    // The longest period, however many grants are added up.
    static constexpr int MaxSeconds = GameConfig::MaxTimeMultiRewardCoins;

    // Seconds left of the period: start + total − now, within [0, total]. A start that
    // does not read as a moment has no time left.
    static double SecondsLeft(const std::string& start, int total, const DateTime& now);
    // True when the start reads as a moment later than now (the clock went back).
    static bool IsAhead(const std::string& start, const DateTime& now);
    // The new length of a period after a grant of `time` seconds, within [0, MaxSeconds],
    // whatever the stored length was.
    static int AddTime(int total, int time);
};
