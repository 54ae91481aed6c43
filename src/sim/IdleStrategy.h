// IdleStrategy: a player who only collects. The touch box is taken and opened when it is
// ready and the panels that pay are collected; no car is merged, bought, moved or sent
// to the track.
#pragma once

#include "sim/SteadyStrategy.h"

class IdleStrategy : public SteadyStrategy {
public:
    std::string Name() const override { return "idle"; }
    bool Act(SimBoard& board) override;
    SimQuiet Quiet(SimBoard& board) override;
};
