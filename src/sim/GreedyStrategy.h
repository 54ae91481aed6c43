// GreedyStrategy: steady play that also takes everything offered: the button's free car
// behind an advertisement, the free speed-up, a lucky-wheel spin whenever one is due, and
// the winnings of the challenges at a fixed skill.
#pragma once

#include "sim/SteadyStrategy.h"

class GreedyStrategy : public SteadyStrategy {
public:
    // How often the optional panels are tried (a refused try costs nothing else).
    static constexpr double SpeedUpEverySeconds = 60.0;
    static constexpr double WheelEverySeconds = 300.0;
    static constexpr int WheelSpinFrames = 8 * 60;  // the wheel turns and stops

    std::string Name() const override { return "greedy"; }
    bool WatchesAds() const override { return true; }
    bool Act(SimBoard& board) override;

private:
    bool TakeFreeOffer(SimBoard& board);
    bool TakeSpeedUp(SimBoard& board);
    bool SpinWheel(SimBoard& board);

    double _NextSpeedUp = 0.0;
    double _NextWheel = 0.0;
};
