// GameConfig: the static configuration. The first three are set when the application
// object starts (ApplicationManager::InitConfig); the rest are fixed.
#pragma once

class GameConfig {
public:
    static inline int _DiamondBuySpeedUp = 3;  // diamonds per speed-up purchase
    static inline int _MaxLevel = 0;           // highest player level
    static inline int _MaxLevelItem = 0;       // highest car level; merges stop there

    static constexpr float MaxTimeSpeedUp = 480.0f;  // speed-up cap, seconds
    static constexpr int TimeSpeedUp = 150;          // speed-up grant, seconds
    static constexpr int DistanceLoadLevel = 4;
    static constexpr int AdsShopFullScreen = 4;
    static constexpr int AdsTimeReloadFullscreen = 120;
    static constexpr int NextTimeWaitingForSpin = 600;
    static constexpr int MaxNumberTurnForSpin = 3;
    static constexpr int MaxTimeWaitingAdsForFreeDiamonds = 120;
    static constexpr int MaxTimeEarnDiamondsFree = 3;
    static constexpr int MaxTimeWaitingAppearBonus = 120;
    static constexpr int MaxTimeMultiRewardCoins = 120;
    static constexpr float ValueEarnCoinsMultiTime = 0.0f;
    static constexpr int MaxTimeFlightMultiRewardCoins = 300;
};
