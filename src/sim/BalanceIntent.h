// BalanceIntent: the designer's stated aim for steady play — when a new player should reach
// each milestone car level, and at about which player level — as bands of play time.
#pragma once

#include <string>
#include <vector>

struct IntentBand {
    int carLevel = 0;
    double fromSeconds = 0.0;
    double toSeconds = 0.0;
    int playerLevel = 0;
    std::string text;  // the band as the designer wrote it
};

class BalanceIntent {
public:
    static const std::vector<IntentBand>& Bands();
    // The band of a milestone car level, or null.
    static const IntentBand* Find(int carLevel);
    // How far a time lies outside its band: 1 inside, else the factor beyond the nearer
    // edge (always 1 or more).
    static double MissFactor(const IntentBand& band, double seconds);
};
