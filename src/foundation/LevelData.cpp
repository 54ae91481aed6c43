/*
 * Answers questions about a player level by scanning an in-memory table. The experience lookup
 * needs an exact row, while the two capacity lookups fall back to the last one.
 */
#include "foundation/LevelData.h"

#include <algorithm>

// The pointer leads into the vector, so it is good only until the table changes.
const LevelProperty* LevelData::Find(int level) const {
    for (const LevelProperty& row : _LevelProperties) {
        if (row.Level == level) {
            return &row;
        }
    }
    return nullptr;
}

const LevelProperty* LevelData::FindOrLast(int level) const {
    const LevelProperty* row = Find(level);
    if (row || _LevelProperties.empty()) {
        return row;
    }
    // This is the last row in table order, whatever its level, and it also serves levels below the
    // first row.
    return &_LevelProperties.back();
}

int LevelData::GetMaxLevel() const {
    int best = 0;
    for (const LevelProperty& row : _LevelProperties) {
        best = std::max(best, row.Level);
    }
    return best;
}

int LevelData::GetExpWithLevel(int level) const {
    const LevelProperty* row = Find(level);
    return row ? row->LevelUpExp : -1;
}

int LevelData::GetMaxItemWithLevel(int level) const {
    const LevelProperty* row = FindOrLast(level);
    return row ? row->MaxItem : 0;
}

int LevelData::GetMaxItemInPlayWithLevel(int level) const {
    const LevelProperty* row = FindOrLast(level);
    return row ? row->MaxItemInPlay : 0;
}
