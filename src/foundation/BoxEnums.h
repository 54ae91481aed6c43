// BoxEnums: the kinds of reward box, which choose the box's picture.
#pragma once

#include <cstdint>

class BoxEnums {
public:
    enum class BoxId : std::int32_t { RandomBox = 0, RewardBox = 1, ShopBox = 2 };
    static constexpr int BoxCount = 3;
};
