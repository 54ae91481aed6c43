// GameActionManager: the merge scene's reward effects and the player's experience.
//
// Flying diamonds and coins: icons from their pools pop up around `start` one after the
// other, fly to `end` and burst in a firework there; `onCompleted` runs once, when the
// last icon has landed. When no icon can fly at all (a quantity of 0 or below, or empty
// pools) `onCompleted` runs at once: callers credit the reward in it, and a reward must
// never be lost because its decoration could not be shown.
//
// Experience: SetExp adds a merge's experience and levels up at most once per call; a
// level-up grows the board and the track slots for the new level.
#pragma once

#include <functional>

#include "base/Math.h"
#include "foundation/Singleton.h"

class GameActionManager : public Singleton<GameActionManager> {
public:
    using Completed = std::function<void()>;

    static constexpr int MaxDiamondIcons = 10;
    static constexpr float DiamondScaleSeconds = 0.2f;
    static constexpr float DiamondPauseSeconds = 0.2f;
    static constexpr float DiamondMoveSeconds = 1.0f;
    static constexpr float CoinScaleSeconds = 0.1f;
    static constexpr float CoinPauseSeconds = 0.1f;
    static constexpr float CoinMoveSeconds = 0.5f;
    static constexpr float StaggerSeconds = 0.2f / 3.0f;  // between two icons
    static constexpr float ScatterRadius = 2.0f;          // around the start, each axis

    void InstanceFxDiamonds(const Vec3& start, const Vec3& end, int quantity,
                            Completed onCompleted);
    void InstanceFxCoins(const Vec3& start, const Vec3& end, int quantity, Completed onCompleted);
    void InstanceFxFireWork(const Vec3& position);

    void SetExp(int exp);
    void LevelUp();

    // Adds `time` seconds to the x5-coins period (at most 120 s from its first grant) and
    // switches its multiplier on. Start and length are stored together.
    void SetMultiRewardCoins(int time);

    // Icons in flight now (for the dump and tests).
    int IconsInFlight() const { return _IconsInFlight; }

private:
    struct Flight {
        int poolId;
        int soundId;
        float scaleSeconds;
        float pauseSeconds;
        float moveSeconds;
        bool shakeCoins;
    };
    void Fly(const Flight& flight, const Vec3& start, const Vec3& end, int count,
             Completed onCompleted);

    int _IconsInFlight = 0;
};
