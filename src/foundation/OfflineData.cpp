/*
 * Caps a paid absence at the longest row and picks its profit share by scanning the rows in order.
 */
#include "foundation/OfflineData.h"

#include <algorithm>

double OfflineData::GetMaxSeconds(double seconds) const {
    int hours = 0;
    for (const OfflineProperty& row : _OfflineProperties) {
        hours = std::max(hours, row.Max_time);
    }
    return std::min(seconds, hours * 3600.0);
}

float OfflineData::GetPercentProfit(int hours) const {
    if (_OfflineProperties.empty()) {
        return 0.0f;
    }
    size_t chosen = 0;
    // With rows of 0 to 2 and 3 to 8 hours, 5 hours stops at the second row; 20 hours runs out of
    // rows and keeps the second.
    for (size_t i = 0; i < _OfflineProperties.size(); ++i) {
        const OfflineProperty& row = _OfflineProperties[i];
        if (row.Min_Time <= hours) {
            chosen = i;
        }
        if (row.Max_time >= hours) {
            break;
        }
    }
    return static_cast<float>(_OfflineProperties[chosen].PercentProfit) / 100.0f;
}
