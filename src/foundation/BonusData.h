// BonusData: the rewards of the bonus car's panel, each with its quantity, picture and
// weight. The panel draws one row by weight (WeightedDraw) when it opens.
//
// Quantities: seconds of x5 coins, boxes put on the board, or diamonds.
#pragma once

#include <string>
#include <vector>

#include "foundation/BonusEnums.h"

class IRandom;

struct BonusProperty {
    BonusEnums::BonusId BonusId = BonusEnums::BonusId::None;
    int quantity = 0;
    std::string Icon;  // picture name
    int Percents = 0;  // weight
};

class BonusData {
public:
    // Bounds checked at load: more boxes than a board has cells could never be placed.
    static constexpr int MaxBoxes = 64;
    static constexpr int MaxQuantity = 1000000;

    std::vector<BonusProperty> _BonusProperties;

    // The reward of a row drawn by weight; None when the table cannot be drawn from.
    BonusEnums::BonusId GetRandomBonus(IRandom& random) const;
    BonusEnums::BonusId GetRandomBonus() const;  // the running engine's random source
    // The quantity of the first row of `id`; with no such row, that of a uniformly drawn
    // row (0 for an empty table).
    int GetQuantity(BonusEnums::BonusId id, IRandom& random) const;
    int GetQuantity(BonusEnums::BonusId id) const;
    // The picture of the first row of `id`; empty (no picture) when there is none.
    std::string GetIcon(BonusEnums::BonusId id) const;
    int GetSize() const { return static_cast<int>(_BonusProperties.size()); }

    // Reads `path`. Every row must be a reward the panel can grant, with a quantity of at
    // least 1, a picture and a weight of 0 or more; the weights must add up to more than 0.
    // False, with `error` naming the file, row and field, on the first problem.
    static bool Load(const std::string& path, BonusData& out, std::string& error);

private:
    std::vector<int> Weights() const;
};
