// WheelLuckyData: the slots of the lucky wheel, in the order they sit on the wheel, each
// with its reward, quantity, weight and picture. A spin draws one slot's reward by weight
// (WeightedDraw) before the wheel turns.
//
// Quantities: seconds of x5 coins, diamonds, seconds of speed-up, or boxes put on the
// board. A Cash slot cannot be granted by the wheel and is refused at load.
#pragma once

#include <string>
#include <vector>

#include "foundation/RewardEnums.h"

class IRandom;

struct WheelLuckyProperty {
    RewardEnums::RewardId Id = RewardEnums::RewardId::X5RewardCoins;
    int Quantity = 0;
    int Percent = 0;   // weight
    std::string Icon;  // picture name
};

class WheelLuckyData {
public:
    static constexpr int MaxBoxes = 64;  // more boxes than a board has cells never fit
    static constexpr int MaxQuantity = 1000000;

    std::vector<WheelLuckyProperty> _WheelLuckyProperties;

    // The reward of a slot drawn by weight; the first slot's reward when the table cannot
    // be drawn from (a table that loaded always can).
    RewardEnums::RewardId GetRandomReward(IRandom& random) const;
    RewardEnums::RewardId GetRandomReward() const;  // the running engine's random source
    // The first slot holding `id`, 0 when none does.
    int GetIndexReward(RewardEnums::RewardId id) const;
    int GetSize() const { return static_cast<int>(_WheelLuckyProperties.size()); }
    // The quantity of the first slot of `id` (of a uniformly drawn slot when none has it).
    int GetQuantity(RewardEnums::RewardId id) const;
    // Slot `index` read directly: 0 / no picture beyond the end.
    int GetQuantityAt(int index) const;
    std::string GetIcon(RewardEnums::RewardId id) const;
    std::string GetIconAt(int index) const;
    // The most boxes one spin can put on the board (0 without a Box slot).
    int GetMaxBoxQuantity() const;

    // Whether the wheel knows how to grant this reward.
    static bool IsGrantable(RewardEnums::RewardId id);

    // Reads `path`. Every slot needs a reward the wheel can grant, a quantity of at least
    // 1, a weight of 0 or more and a picture; the weights must add up to more than 0.
    // False, with `error` naming the file, row and field, on the first problem.
    static bool Load(const std::string& path, WheelLuckyData& out, std::string& error);

private:
    std::vector<int> Weights() const;
};
