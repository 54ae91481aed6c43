// OfflineData: how much of the running cars' profit an absence pays. Each row covers a
// span of whole hours; the longest row caps the paid absence.
#pragma once

#include <vector>

struct OfflineProperty {
    int Min_Time = 0;       // hours
    int Max_time = 0;       // hours
    int PercentProfit = 0;  // percent
};

class OfflineData {
public:
    std::vector<OfflineProperty> _OfflineProperties;

    // The smaller of `seconds` and the largest Max_time in seconds (0 for an empty table).
    double GetMaxSeconds(double seconds) const;
    // The fraction (percent ÷ 100) of the last row with Min_Time ≤ hours, looking no
    // further than the first row whose Max_time ≥ hours; row 0 when none qualified, 0 for
    // an empty table.
    float GetPercentProfit(int hours) const;
    int GetSize() const { return static_cast<int>(_OfflineProperties.size()); }
};
