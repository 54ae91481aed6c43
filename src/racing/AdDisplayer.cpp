/*
 * Passes banner, interstitial and rewarded requests to AdManagerExtension. Finished runs arrive in
 * OnGameStateChanged, which arms a countdown that Update runs down before it asks for the
 * interstitial. The three rewarded entries share ShowRewarded and its one busy flag, and differ
 * only in the notification they hand it.
 */
#include "racing/AdDisplayer.h"

#include "engine/Time.h"
#include "services/AdManagerExtension.h"

void AdDisplayer::Start() {
    AdManagerExtension::ExecuteBanner(*this);
}

bool AdDisplayer::CanShowRewardedAd() const {
    return AdManagerExtension::IsRewardVideoAvailable(*this);
}

bool AdDisplayer::ShowRewarded(RacingNotification<>& completion) {
    if (_RewardedShowing || !CanShowRewardedAd()) {
        return false;
    }
    _RewardedShowing = true;
    Ref<AdDisplayer> self(this);
    // Points at a member of this component, so the callback uses it only after `self` shows that
    // the component still exists.
    RacingNotification<>* done = &completion;
    AdManagerExtension::ExecuteRewardAds(
        *this,
        [self, done] {
            if (AdDisplayer* me = self.get()) {
                // Cleared before Raise, so a listener may ask for another rewarded advertisement
                // at once.
                me->_RewardedShowing = false;
                done->Raise();
            }
        },
        [self] {
            if (AdDisplayer* me = self.get()) {
                me->_RewardedShowing = false;
            }
        });
    return true;
}

bool AdDisplayer::ShowRewardedAdToEarnCoins() {
    return ShowRewarded(CompleteRewardedAdToEarnCoins);
}

bool AdDisplayer::ShowRewardedAdToRecoverLostGame() {
    return ShowRewarded(CompleteRewardedAdToRecoverLostGame);
}

bool AdDisplayer::ShowRewardedAdForGold() {
    return ShowRewarded(CompleteRewardedAdForGold);
}

void AdDisplayer::OnGameStateChanged(GameState now, GameState) {
    if (now != GameState::GameOver && now != GameState::GameSuccess) {
        return;
    }
    if (!showInterstitialAd) {
        return;
    }
    ++gameCount;
    // With a setting of 3 and nothing ready at the third run, the count is kept and the fourth run
    // tries again.
    if (gameCount >= gamesPerInterstitial && AdManagerExtension::IsFullScreenAvailable(*this)) {
        gameCount = 0;
        _InterstitialIn = showInterstitialDelay;
    }
}

void AdDisplayer::Update() {
    if (_InterstitialIn < 0.0f) {
        return;
    }
    _InterstitialIn -= Time::deltaTime();
    if (_InterstitialIn <= 0.0f) {
        // Back below zero, the idle value, so the request goes out once per countdown.
        _InterstitialIn = -1.0f;
        AdManagerExtension::ExecuteFullScreenAds(*this, nullptr);
    }
}
