// GreedyStrategy: steady play that also takes everything offered: the button's free car
// behind an advertisement, the free speed-up, a lucky-wheel spin whenever one is due, the
// bonus car whenever it shows, the diamond shop's free row whenever it is open, the
// equipment (SimOfferPlayer, looked at every EquipmentEverySeconds), and
// the winnings of the challenges at a fixed skill (SimChallengePlayer): every
// ChallengeEverySeconds of play the next challenge in turn (swing, zig-zag, race) is
// played from its button on the board, so each is played every three turns.
#pragma once

#include <vector>

#include "sim/SimChallengePlayer.h"
#include "sim/SteadyStrategy.h"

class GreedyStrategy : public SteadyStrategy {
public:
    // How often the optional panels are tried (a refused try costs nothing else).
    static constexpr double SpeedUpEverySeconds = 60.0;
    static constexpr double WheelEverySeconds = 300.0;
    static constexpr int WheelSpinFrames = 8 * 60;  // the wheel turns and stops
    static constexpr double FirstChallengeSeconds = 600.0;
    static constexpr double ChallengeEverySeconds = 600.0;
    static constexpr double ChallengeRetrySeconds = 5.0;
    static constexpr double EquipmentEverySeconds = 60.0;
    static constexpr double FreeDiamondsEverySeconds = 30.0;
    static constexpr double BonusCarRetrySeconds = 10.0;

    std::string Name() const override { return "greedy"; }
    bool WatchesAds() const override { return true; }
    bool Act(SimBoard& board) override;
    std::string Report() const override;
    std::vector<SimChallengeVisit> ChallengeVisits() const override { return _Visits; }

private:
    bool TakeFreeOffer(SimBoard& board);
    bool TakeSpeedUp(SimBoard& board);
    bool SpinWheel(SimBoard& board);
    bool PlayChallenge(SimBoard& board);
    bool TakeOffers(SimBoard& board);

    double _NextSpeedUp = 0.0;
    double _NextWheel = 0.0;
    double _NextChallenge = FirstChallengeSeconds;
    int _ChallengeTurn = 0;
    std::vector<SimChallengeVisit> _Visits;
    double _NextEquipment = 0.0;
    double _NextFreeDiamonds = 0.0;
    double _NextBonusCar = 0.0;
    int _EquipmentBought = 0;
    int _FreeDiamondsTaken = 0;
    int _BonusCarsTaken = 0;
};
