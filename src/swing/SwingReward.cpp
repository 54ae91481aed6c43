/*
 * Maps a height and a level to a whole reward along a cosine curve.
 */
#include "swing/SwingReward.h"

#include <cmath>

int SwingReward::ForHeight(int d, int level) {
    if (d <= 0) {
        return 0;
    }
    if (d >= TopHeight) {
        return TopHeight;
    }
    const float angle = static_cast<float>(static_cast<double>(d) * 0.001746 + 3.13985);
    const float a = std::cos(angle);
    const float b = a * 450.0f + 480.0f;
    const float c = static_cast<float>(level) * 0.069f + 2.931f;
    const float product = b * c;
    // For d = 900 and level 1, b is about 479.5 and c is 3, giving 719.
    return static_cast<int>(std::trunc(static_cast<double>(product) * 0.5));
}
