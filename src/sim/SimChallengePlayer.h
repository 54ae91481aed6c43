// SimChallengePlayer: the balance bot's hands in the three challenges. A visit leaves the
// board through the challenge's own button, plays the challenge through the player's own
// input (the swing's hold and release, the zig-zag's turn, the race's swipes), claims the
// win with the advertisement the end panel offers and comes back through the challenge's
// own way home, so the board credits the visit exactly as it credits a player's.
//
// Each challenge is played at a fixed skill, a deterministic rule with a stated outcome:
//   swing    catches the rope whenever the chosen anchor is in reach in front (or a wall
//            is near ahead) and lets go heading upward near the middle, leaning inward;
//            it flies until it meets an anchor or a wall (at most to d = SwingTargetHeight,
//            where it stops catching), then claims the triple window with the
//            advertisement. The flights of this rule end between d ≈ 10 and a few hundred.
//   zig-zag  starts the car and turns at every corner once the middle of the turn piece
//            is ZigzagTurnDistance ahead, until the level's target wins; doubles the win.
//   race     looks RaceLookAheadSeconds ahead in its lane and, when a traffic car is
//            there, swipes into the free neighbouring lane with the most room; doubles the
//            gold at the finish (a crash goes back with nothing).
#pragma once

#include <functional>
#include <string>

class SimBoard;

struct SimChallengeVisit {
    enum class Challenge { Swing, Zigzag, Race };
    Challenge challenge = Challenge::Swing;
    double at = 0.0;         // play seconds when the board was left
    bool opened = false;     // the board left for the challenge
    bool played = false;     // a run was played
    bool won = false;        // swing: the flight reached its height; others: a win
    bool back = false;       // the board was up again afterwards
    int score = 0;           // swing: d; zig-zag: points; race: percent of the road
    double coins = 0.0;      // coins the board was handed (race, zig-zag)
    double boardGain = 0.0;  // the board's coins after the visit less before it
    int diamonds = 0;        // diamonds the board credited (the swing's gems)
    int flightSeconds = 0;   // the swing's multiplier window granted

    static const char* Name(Challenge challenge);
};

class SimChallengePlayer {
public:
    static constexpr int SwingTargetHeight = 600;
    static constexpr float ZigzagTurnDistance = 0.6f;
    static constexpr float RaceLookAheadSeconds = 1.2f;

    explicit SimChallengePlayer(SimBoard& board) : _Board(board) {}

    SimChallengeVisit Play(SimChallengeVisit::Challenge challenge);

private:
    bool Leave(const char* button, const std::string& scene);
    bool WaitForScene(const std::string& scene, double seconds);
    bool WaitFor(double seconds, const std::function<bool()>& done);
    void Frames(double seconds);
    void ComeBack(SimChallengeVisit& visit);
    std::string ActiveScene() const;

    void PlaySwing(SimChallengeVisit& visit);
    void PlayZigzag(SimChallengeVisit& visit);
    void PlayRace(SimChallengeVisit& visit);
    void HoldSwing(bool held);
    void Swipe(bool right);

    SimBoard& _Board;
    bool _Held = false;
    double _MostWaiting = 0.0;
};
