// SteadyStrategy: the play the designer data is balanced for. The player acts at once:
// opens every box, merges every pair, keeps the best cars on the track, opens the touch
// box when it is ready, fills every free cell with the cheapest car per level-1
// equivalent among the button's and the shop's coin offers, and trashes the lowest car
// when the board is full of singles. No advertisements, no speed-up.
#pragma once

#include "sim/SimStrategy.h"

struct SimCell;

class SteadyStrategy : public SimStrategy {
public:
    std::string Name() const override { return "steady"; }
    bool Act(SimBoard& board) override;
    SimQuiet Quiet(SimBoard& board) override;
    // Never more than this, so that what comes by itself (a panel, a level) is seen soon.
    static constexpr double LongestQuiet = 5.0;

protected:
    // The steps in the order they are tried; each true when it acted.
    bool ClosePanel(SimBoard& board);
    bool OpenBox(SimBoard& board, const std::vector<SimCell>& cells);
    bool Merge(SimBoard& board, const std::vector<SimCell>& cells);
    bool ManageTrack(SimBoard& board, const std::vector<SimCell>& cells);
    bool TakeTouchBox(SimBoard& board);
    bool BuyCheapest(SimBoard& board);
    bool TrashLowest(SimBoard& board, const std::vector<SimCell>& cells);
};
