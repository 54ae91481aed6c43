#include "meta/EquipmentPeriod.h"

#include <algorithm>

double EquipmentPeriod::SecondsLeft(const std::string& start, int total, const DateTime& now) {
    DateTime begin;
    if (total <= 0 || !DateTime::TryParse(start, begin)) {
        return 0.0;
    }
    const double left = begin.AddSeconds(total).SecondsSince(now);
    return std::clamp(left, 0.0, static_cast<double>(total));
}

bool EquipmentPeriod::IsAhead(const std::string& start, const DateTime& now) {
    DateTime begin;
    return DateTime::TryParse(start, begin) && begin > now;
}

int EquipmentPeriod::AddTime(int total, int time) {
    // Summed in 64 bits: a damaged save may hold any length, and the cap must still hold.
    const long long sum = static_cast<long long>(total) + time;
    return static_cast<int>(std::clamp<long long>(sum, 0, MaxSeconds));
}
