// ItemNodeGroupData: the car table, one row per car level, looked up by level.
#pragma once

#include <vector>

#include "foundation/ItemNodeData.h"

class ItemNodeGroupData {
public:
    std::vector<ItemNodeData> _ItemNodeDatas;

    // The largest level, at least 0.
    int GetMaxLevel() const;
    // The first row of that level; past the table (either side) the last row, so a level
    // above the top gives the highest car. Null only for an empty table.
    const ItemNodeData* GetDataItemWithLevel(int level) const;
    int GetSize() const { return static_cast<int>(_ItemNodeDatas.size()); }
    // Null outside the table.
    const ItemNodeData* GetDataWithIndex(int index) const;

    // Purchase counts up to this grow the price factor by factor, as the prices always
    // have; larger counts (only a damaged save holds them) take the closed form.
    static constexpr int StepwiseGrowthLimit = 10000;
    static constexpr int GrowthChunk = 5;  // factors taken at once before carrying

    // (price, unit) × coefficient^numberBuy, in normal form. A negative count, a
    // coefficient that is not above 0 or a price that is not above 0 leave the price as it
    // is. Counts up to StepwiseGrowthLimit multiply in chunks of GrowthChunk factors,
    // carrying after each; above it the result comes from logarithms in constant time.
    static void GrowPrice(double& price, int& unit, double coefficient, int numberBuy);
    // Whether a unit has a suffix of its own in a table of `unitRows` rows: a price past the
    // table cannot be shown, so it cannot be bought either.
    static bool IsShowableUnit(int unit, int unitRows) { return unit >= 0 && unit <= unitRows; }
};
