// Contains: run-time values shared across scenes. Only the two sound switches are stored
// (in the preference store the player data uses, keys "IsSoundOn" and "IsMusicOn").
#pragma once

class Contains {
public:
    static inline int StartIndexPoint = 0;
    static inline int ExpNeedReach = 0;
    static inline int NumberTimeOpenShop = 0;
    static inline float LastTimeShowFSAShop = 0.0f;
    static inline float MultiRewardCoins = 0.0f;
    static inline float FlightMultiRewardCoins = 0.0f;
    static constexpr float ShakeScale = 0.2f;

    // On unless the player switched it off (stored as 1 / 0).
    static bool IsSoundOn();
    static void SetIsSoundOn(bool on);
    static bool IsMusicOn();
    static void SetIsMusicOn(bool on);
};
