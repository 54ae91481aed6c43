/*
 * Tries a fixed list of extras before falling back to steady play, at most one extra per call.
 * Most extras carry their own due time in play seconds, compared with the board's clock, so a
 * refused or empty try does not block the rest for long. Each try returns true when it used the
 * turn, which stops the search. Challenge visits and purchase counters pile up over the run, and
 * Report turns them into a text table at the end.
 */
#include "sim/GreedyStrategy.h"

#include <algorithm>
#include <cstdio>

#include "board/SpeedUpManager.h"
#include "meta/WheelLuckyManager.h"
#include "sim/SimBoard.h"
#include "sim/SimOfferPlayer.h"

bool GreedyStrategy::Act(SimBoard& board) {
    // The || chain stops at the first extra that acts, so its order is the priority. IsReady is
    // false while a panel is open, and then the steady play gets the turn directly.
    if (board.IsReady() && (TakeFreeOffer(board) || TakeSpeedUp(board) || SpinWheel(board) ||
                            TakeOffers(board) || PlayChallenge(board))) {
        return true;
    }
    return SteadyStrategy::Act(board);
}

// Needs no due time: the offer's own state decides. With no free cell the turn passes on to the
// next extra.
bool GreedyStrategy::TakeFreeOffer(SimBoard& board) {
    if (!board.FreeOfferOn() || board.FreeCells() == 0) {
        return false;
    }
    board.Press("GameManager.MainBuyCar");
    return true;
}

bool GreedyStrategy::TakeSpeedUp(SimBoard& board) {
    SpeedUpManager* speedUp = SpeedUpManager::Instance();
    if (!speedUp || speedUp->_CurrentTime > 0 || board.PlaySeconds() < _NextSpeedUp) {
        return false;
    }
    // Set before the presses, so a try that yields nothing also waits the full interval.
    _NextSpeedUp = board.PlaySeconds() + SpeedUpEverySeconds;
    board.Press("UIGameManager.OpenSpeedUp");
    board.ActionFrame();
    board.Press("UISpeedUpManager.FreeSpeedUp");
    return true;
}

bool GreedyStrategy::SpinWheel(SimBoard& board) {
    WheelLuckyManager* wheel = WheelLuckyManager::Instance();
    if (!wheel || board.PlaySeconds() < _NextWheel) {
        return false;
    }
    _NextWheel = board.PlaySeconds() + WheelEverySeconds;
    board.Press("UIGameManager.OpenWheelLucky");
    board.ActionFrame();
    board.Press("WheelLuckyManager.DoSpinLuckyWheel");
    // Ends when the reward is ready, when the wheel is no longer busy, or after 480 frames of 1/60
    // s, about 8 s of play, so a wheel that never settles cannot hang the run.
    for (int i = 0; i < WheelSpinFrames && wheel->IsBusy && !wheel->IsReadyToGetReward; ++i) {
        board.ActionFrame();
    }
    if (wheel->IsReadyToGetReward) {
        board.Press("WheelLuckyManager.TapToGetReward");
    }
    return true;
}

bool GreedyStrategy::PlayChallenge(SimBoard& board) {
    if (board.PlaySeconds() < _NextChallenge) {
        return false;
    }
    _NextChallenge = board.PlaySeconds() + ChallengeEverySeconds;
    static constexpr SimChallengeVisit::Challenge kTurns[] = {SimChallengeVisit::Challenge::Swing,
                                                              SimChallengeVisit::Challenge::Zigzag,
                                                              SimChallengeVisit::Challenge::Race};
    // The turn counter only grows, and the remainder picks the game: turns 0, 1, 2, 3 give swing,
    // zig-zag, race, swing. The visit is stored whether or not it was played, which is why Report
    // counts the two apart.
    const auto challenge = kTurns[_ChallengeTurn % 3];
    ++_ChallengeTurn;
    _Visits.push_back(SimChallengePlayer(board).Play(challenge));
    return true;
}

bool GreedyStrategy::TakeOffers(SimBoard& board) {
    SimOfferPlayer offers(board);
    // This due time moves only after a success, so a failed try is repeated on the next call. The
    // two below move before their try.
    if (board.PlaySeconds() >= _NextBonusCar && offers.TakeBonusCar()) {
        // A box reward without room for its boxes is refused; the car is tried again later.
        _NextBonusCar = board.PlaySeconds() + BonusCarRetrySeconds;
        ++_BonusCarsTaken;
        return true;
    }
    if (board.PlaySeconds() >= _NextFreeDiamonds) {
        _NextFreeDiamonds = board.PlaySeconds() + FreeDiamondsEverySeconds;
        if (offers.TakeFreeDiamonds()) {
            ++_FreeDiamondsTaken;
            return true;
        }
    }
    if (board.PlaySeconds() >= _NextEquipment) {
        _NextEquipment = board.PlaySeconds() + EquipmentEverySeconds;
        const int bought = offers.BuyEquipment();
        _EquipmentBought += bought;
        // Buying nothing returns false, so a challenge can still have this turn.
        return bought > 0;
    }
    return false;
}

std::string GreedyStrategy::Report() const {
    using Challenge = SimChallengeVisit::Challenge;
    std::string out =
        "challenge  visits  played  won  score min-max  coins handed back  diamonds  window s\n";
    for (Challenge c : {Challenge::Swing, Challenge::Zigzag, Challenge::Race}) {
        int visits = 0, played = 0, won = 0, diamonds = 0, seconds = 0;
        int least = 0, most = 0;
        double coins = 0.0;
        for (const SimChallengeVisit& v : _Visits) {
            if (v.challenge != c) {
                continue;
            }
            // The first visit seeds the minimum; starting from 0 would hide every positive lowest
            // score. Scores 7, 4, 9 print as "4-9", and a challenge without visits prints "0-0".
            least = visits == 0 ? v.score : std::min(least, v.score);
            most = std::max(most, v.score);
            ++visits;
            played += v.played ? 1 : 0;
            won += v.won ? 1 : 0;
            coins += v.coins;
            diamonds += v.diamonds;
            seconds += v.flightSeconds;
        }
        char line[160];
        const std::string scores = std::to_string(least) + "-" + std::to_string(most);
        std::snprintf(line, sizeof(line), "%-9s  %6d  %6d  %3d  %13s  %17.3g  %8d  %8d\n",
                      SimChallengeVisit::Name(c), visits, played, won, scores.c_str(), coins,
                      diamonds, seconds);
        out += line;
    }
    out += "equipment levels bought " + std::to_string(_EquipmentBought) +
           ", free diamond rows taken " + std::to_string(_FreeDiamondsTaken) +
           ", bonus cars taken " + std::to_string(_BonusCarsTaken) + "\n";
    return out;
}
