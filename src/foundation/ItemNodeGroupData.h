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
};
