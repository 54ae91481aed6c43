// SimStrategy: how the balance bot plays. Each call of Act makes one decision and carries
// it out through the board's gestures and controls; the simulator waits a step when a
// strategy has nothing to do.
//
//   steady  the game always open, acting at once, no advertisements (the designer's intent)
//   greedy  steady, and every free offer, advertisement, wheel spin and speed-up taken
//   casual  steady for a few minutes a few times a day, away in between (offline profit)
//   idle    only collects: opens the touch box and the panels that pay, nothing else
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/SimChallengePlayer.h"

class SimBoard;

// Nothing to do for `seconds` of play unless the coins reach `coins` first.
struct SimQuiet {
    double seconds = 0.0;
    double coins = 0.0;
};

class SimStrategy {
public:
    virtual ~SimStrategy() = default;

    virtual std::string Name() const = 0;
    // Advertisements this strategy watches; false: the game is told none are ready.
    virtual bool WatchesAds() const { return false; }
    // One decision. True when something was done, false when there is nothing to do now.
    virtual bool Act(SimBoard& board) = 0;
    // After an Act that did nothing: what this strategy waits for. The simulator runs wait
    // frames until the time is over, the coins reach the amount, or the touch box, the
    // button's free offer or the open panel changes, which decides exactly as asking every
    // frame would.
    virtual SimQuiet Quiet(SimBoard& /*board*/) { return {}; }
    // Seconds the player now stays away (the app in the background); 0 while playing.
    virtual double AbsenceDue(double /*playSeconds*/) { return 0.0; }

    // Lines for the closing summary about what this strategy did beyond the board.
    virtual std::string Report() const { return {}; }
    // The challenges played, in order.
    virtual std::vector<SimChallengeVisit> ChallengeVisits() const { return {}; }

    static std::unique_ptr<SimStrategy> Create(const std::string& name);
    static const std::vector<std::string>& Names();
};
