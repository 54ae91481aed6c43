// AdsManager: the second advertising facade, a singleton of the merge scene. It keeps the
// load state of four ad units (static interstitial, video interstitial, rewarded video,
// banner) and reports how a full-screen advertisement ended through one-shot callbacks
// that the caller sets before the show (AdManagerExtension does both).
//
// A unit goes Unloaded → Loading (refresh) → Available (loaded) → Shown → Watched (closed)
// → Settled when the app resumes, one frame later → Unloaded, and Loading again when
// IsAutoReloadAgain. The outcome waits for the resume because the app is paused while a
// full-screen advertisement covers it.
//
// Callbacks: a settled request clears both of its unit's callbacks, so whatever notice
// comes later (a failed reload, say) can never report on a request that is over.
#pragma once

#include <functional>
#include <string>

#include "engine/sequence/Sequence.h"
#include "foundation/Singleton.h"

class IAdNetwork;

class AdsManager : public Singleton<AdsManager> {
public:
    using Callback = std::function<void()>;

    std::string _AppId = "lapyard-app";
    std::string _BannerId = "lapyard-merge-banner";
    std::string _StaticInterstitialId = "lapyard-interstitial";
    std::string _VideoInterstitialId = "lapyard-video";
    std::string _RewardVideoId = "lapyard-rewarded";

    bool IsRewardVideoAvailable = false;
    bool IsVideoAdsAvailable = false;
    bool IsFullScreenAvailable = false;
    bool IsBannerAvailable = false;
    bool IsAutoReloadAgain = true;

    Callback OnCompletedRewardVideo;
    Callback OnFailedRewardVideo;
    Callback OnCompletedVideo;
    Callback OnFailedVideo;
    Callback OnCompletedFullScreen;
    Callback OnFailedFullScreen;

    bool IsRewardClosed = false;
    bool IsRewardValid = false;
    bool IsWatchedRewardAds = false;
    bool IsWatchedVideoAds = false;
    bool IsWatchedInterstitialAds = false;
    bool IsCompletedTheRewards = false;  // not read

    // The network; unset, the game's own network of the running engine.
    IAdNetwork* network = nullptr;

    void RefreshInterstitial();
    void RefreshVideo();
    void RefreshRewardVideo();
    void RefreshBanner();

    void ShowFullScreen();
    void ShowVideo();
    void ShowRewardVideo();
    void ShowBanner();

protected:
    void OnSingletonAwake() override;
    void OnApplicationPause(bool paused) override;

private:
    // What the SDK knows of one ad unit.
    struct AdUnit {
        std::string id;
        bool created = false;
        bool loading = false;
        bool loaded = false;
    };

    IAdNetwork* Network() const;
    void CreateUnits();

    void OnInterstitialLoaded(bool loaded);
    void OnVideoLoaded(bool loaded);
    void OnRewardVideoLoaded(bool loaded);
    void OnBannerLoaded(bool loaded);

    Sequence SettleRewardVideo();
    Sequence SettleVideo();
    Sequence SettleFullScreen();

    void DoCompletedFullScreen();
    void DoFailedFullScreen();
    void DoCompletedVideo();
    void DoFailedVideo();
    void DoCompletedRewardVideo();
    void DoFailedRewardVideo();

    AdUnit _Interstitial;
    AdUnit _Video;
    AdUnit _Reward;
    AdUnit _Banner;
};
