// RewardEnums: the kinds of reward a mission or the lucky wheel hands out.
#pragma once

#include <cstdint>

class RewardEnums {
public:
    enum class RewardId : std::int32_t {
        X5RewardCoins = 0,
        Diamonds = 1,
        SpeedUp = 2,
        Box = 3,
        Cash = 4
    };
    static constexpr int RewardCount = 5;
};
