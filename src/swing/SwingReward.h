// SwingReward: the seconds of flight multiplier a flight earns for the height it reached,
// half a cosine wave over 1800 m, scaled by the player's highest unlocked car level.
// The steps mix single and double precision on purpose: the results are the game's.
#pragma once

class SwingReward {
public:
    static constexpr int TopHeight = 1800;
    static constexpr int LongestWindow = 120;  // seconds the board honours

    // d: metres reached; level: PlayerData::LastLevelUnlocked.
    static int ForHeight(int d, int level);
};
