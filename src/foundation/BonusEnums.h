// BonusEnums: the rewards the bonus car's panel can hand out.
#pragma once

#include <cstdint>

class BonusEnums {
public:
    enum class BonusId : std::int32_t {
        None = 0,
        X5RewardCoins = 1,
        RandomBox = 2,
        FreeDiamonds = 3
    };
    static constexpr int BonusCount = 4;

    // The lower-case word the dump shows: "none", "x5coins", "box", "diamonds".
    static const char* Name(BonusId id);
};
