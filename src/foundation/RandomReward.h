// RandomReward: which car a reward box holds, drawn by weight from the row of the
// player's level. The game keeps two: the reward table (bonus reward, lucky wheel) and the
// touch-box table.
#pragma once

#include <vector>

class IRandom;

struct RandomRewardDetail {
    int ItemLevel = 1;
    int Percent = 0;  // weight
};

struct RandomRewardProperty {
    int Level = 0;  // player level
    std::vector<RandomRewardDetail> Details;
};

class RandomReward {
public:
    std::vector<RandomRewardProperty> _RandomRewardProperties;

    // A car level drawn from the first row of `level`. A player above the table draws from
    // its highest row; a level the table skips, an empty table or rows without weight give
    // car level 1. Uses the running engine's random source (car level 1 without one).
    int GetRandomItemLevel(int level) const;
    int GetRandomItemLevel(int level, IRandom& random) const;
    int GetSize() const { return static_cast<int>(_RandomRewardProperties.size()); }

private:
    static int Draw(const RandomRewardProperty& row, IRandom& random);
};
