// AdDisplayer: the racing scene's advertisement hooks, all through the game's advertising
// facade (AdsManager, reached with AdManagerExtension): the banner at start, an
// interstitial after every `gamesPerInterstitial` finished runs (when one is ready), and
// the rewarded advertisements that double a run's coins or bring a lost run back.
//
// A rewarded request is asked only while none is on screen, and its completion is raised
// once, on the notification of its own purpose: the ad-for-coins of the end panel
// (CompleteRewardedAdToEarnCoins), the start screen's ad-for-gold
// (CompleteRewardedAdForGold), or a recovery (CompleteRewardedAdToRecoverLostGame). A skip
// or a failure raises nothing.
#pragma once

#include "engine/Component.h"
#include "racing/GameState.h"
#include "racing/RacingNotification.h"

class AdDisplayer : public Component {
public:
    int bannerAdPosition = 1;  // 0 top, 1 bottom
    bool showInterstitialAd = true;
    int gamesPerInterstitial = 3;
    float showInterstitialDelay = 1.0f;
    bool watchAdToEarnCoins = true;
    int rewardedCoins = 50;

    // Finished runs since the last interstitial, across scene loads.
    static inline int gameCount = 0;

    RacingNotification<> CompleteRewardedAdToRecoverLostGame;
    RacingNotification<> CompleteRewardedAdToEarnCoins;
    RacingNotification<> CompleteRewardedAdForGold;

    bool CanShowRewardedAd() const;
    bool ShowRewardedAdToEarnCoins();
    bool ShowRewardedAdToRecoverLostGame();
    bool ShowRewardedAdForGold();
    bool IsRewardedAdShowing() const { return _RewardedShowing; }

    void OnGameStateChanged(GameState now, GameState old);

protected:
    void Start() override;
    void Update() override;

private:
    bool ShowRewarded(RacingNotification<>& completion);

    bool _RewardedShowing = false;
    float _InterstitialIn = -1.0f;
};
