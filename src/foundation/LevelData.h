// LevelData: the player levels. Each row gives the experience that completes the level,
// the board cells in play and the track slots.
#pragma once

#include <vector>

struct LevelProperty {
    int Level = 0;
    int LevelUpExp = 0;
    int MaxItem = 0;        // cells of the board
    int MaxItemInPlay = 0;  // cars that may run on the track at once
};

class LevelData {
public:
    std::vector<LevelProperty> _LevelProperties;

    int GetMaxLevel() const;
    // −1 when the level has no row.
    int GetExpWithLevel(int level) const;
    // The last row's count when the level has no row (0 for an empty table).
    int GetMaxItemWithLevel(int level) const;
    int GetMaxItemInPlayWithLevel(int level) const;
    int GetSize() const { return static_cast<int>(_LevelProperties.size()); }

private:
    const LevelProperty* Find(int level) const;
    const LevelProperty* FindOrLast(int level) const;
};
