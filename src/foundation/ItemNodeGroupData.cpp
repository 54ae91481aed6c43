#include "foundation/ItemNodeGroupData.h"

#include <algorithm>

int ItemNodeGroupData::GetMaxLevel() const {
    int best = 0;
    for (const ItemNodeData& row : _ItemNodeDatas) {
        best = std::max(best, row.Level);
    }
    return best;
}

const ItemNodeData* ItemNodeGroupData::GetDataItemWithLevel(int level) const {
    for (const ItemNodeData& row : _ItemNodeDatas) {
        if (row.Level == level) {
            return &row;
        }
    }
    return _ItemNodeDatas.empty() ? nullptr : &_ItemNodeDatas.back();
}

const ItemNodeData* ItemNodeGroupData::GetDataWithIndex(int index) const {
    if (index < 0 || index >= GetSize()) {
        return nullptr;
    }
    return &_ItemNodeDatas[static_cast<size_t>(index)];
}
