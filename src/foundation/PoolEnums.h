// PoolEnums: the object pools and the keys the pool map is kept under. Trash marks the
// trash node of the board and has no key: it is never pooled.
#pragma once

#include <cstdint>
#include <string>

class PoolEnums {
public:
    enum class PoolId : std::int32_t {
        None = 0,
        BaseItemMoving = 1,  // a car running on the track
        BaseItemGrid = 2,    // a car parked on the board
        BaseItemBox = 3,     // a reward box on the board
        FxRaiseGold = 4,     // the floating coin-amount text
        FxExplose_Firework = 5,
        FxSunshine = 6,
        FxItem_Diamond = 7,
        FxStarExp = 8,
        FxItem_Coins = 9,
        FxUIDisplaySpeedUp = 10,
        Mission_Layout = 11,
        Reward_Layout = 12,
        Trash = 13,
    };
    static constexpr int PoolKeyCount = 13;  // ids 0 … 12
    static const char* const PoolKey[PoolKeyCount];

    // The key of a pool; empty for Trash and any value outside the table.
    static std::string GetPoolKey(PoolId id);
};
