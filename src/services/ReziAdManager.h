// ReziAdManager: the main advertising facade, one persistent object for the whole run.
//
//   ShowRewardedAd(eventName, onCompleted)  a rewarded advertisement; onCompleted runs only
//        when it was watched to the end. A skip, a failure or a request that never gets an
//        answer reports nothing at all; with none ready the player is told so.
//   ShowInterstitialAd()  shows an interstitial on one request in five.
//   At start, after 10 s of game time: the splash interstitial, then the banner.
//
// Each rewarded request carries its own tag (event name and action) through the network
// and back, so the action that runs is always the one given with that very request.
//
// The facade keeps a target frame rate of 30 among its settings but does not apply it: the
// application object caps the game at 60 frames a second, and that cap stands.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/sequence/Sequence.h"
#include "foundation/Singleton.h"

class GameObject;
class IAdNetwork;

enum class AdFinishState {
    ADState_None = 0,
    ADState_InterstitialAdCompleted = 1,
    ADState_RewardedAdCompleted = 2,
    ADState_RewardedAdSkipped = 3,
};

// Which network reported an outcome.
enum class AdNetworkId { Default, Partner };

// The tag of one rewarded request. Its action runs at most once.
struct AdLocation {
    std::string eventName;
    std::function<void()> action;
};
using AdTag = std::shared_ptr<AdLocation>;

using AdsFinishListener = std::function<void(AdFinishState)>;

class ReziAdManager : public Singleton<ReziAdManager> {
public:
    static constexpr float SplashDelaySeconds = 10.0f;
    static constexpr int ShowInterstitialPercent = 20;

    int targetFrameRate = 30;  // kept, not applied (see above)
    Ref<GameObject> splashInterstitialAdObj;
    bool showBannerAd = true;  // not read
    int bannerAdPosition = 1;  // 0: top, anything else: bottom
    std::string androidOpenAdID = "lapyard-android-splash";
    std::string iosOpenAdID = "lapyard-ios-splash";
    std::string leaderboardName = "lapyard-best-lap";
    std::string rewardAdsEventStr = "RewardedAdCompleted";  // not read
    std::string bannerUnitId = "lapyard-banner";
    // The network the facade talks to; unset, the game's own network of the running engine.
    IAdNetwork* network = nullptr;

    ReziAdManager();

    // The live facade, or null.
    static ReziAdManager* instance() { return Instance(); }

    // Requests.
    bool IsRewardedAdReady() const;
    void ShowRewardedAd(const std::string& eventName, std::function<void()> onCompleted);
    void ShowInterstitialAd();
    void ShowBannerAd();
    void HideBannerAd();

    // The outcome listener; removing it only works with the very listener that was set.
    void SetAdsFinishedListener(std::shared_ptr<AdsFinishListener> listener);
    void DelAdsFinishedListener(const std::shared_ptr<AdsFinishListener>& listener);

    // Outcomes, as the networks report them.
    void OnInterstitialAdCompleted(AdNetworkId network, const AdTag& tag);
    void OnRewardedAdCompleted(AdNetworkId network, const AdTag& tag);
    void OnRewardedAdSkipped(AdNetworkId network, const AdTag& tag);

    // Game services (there is no game service on this platform: nothing signs in).
    void ShowLeaderboardUI();
    void ReportScore(int score);

    // The tag of a request: none for an empty event name (the network's default tag).
    static AdTag MakeTag(const std::string& eventName, std::function<void()> action);
    // What the player sees when no advertisement is ready: the application object's
    // notice, unless another one was installed here; a log line when there is neither.
    static void SetNoAdsNotice(std::function<void()> notice);
    static void AlertNoAdsAvailable();

    bool IsSplashLoaded() const { return _SplashLoaded; }
    bool IsSplashShowing() const { return _SplashShowing; }

protected:
    void OnSingletonAwake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    IAdNetwork* Network() const;
    void Notify(AdFinishState state);
    void HideSplashCover();
    Sequence SplashSequence();
    void ShowSplashInterstitialAd();
    void HandleSplashInterstitialClosed();
    void AfterSplash();

    std::shared_ptr<AdsFinishListener> adsFinishListerner;
    bool _Subscribed = false;
    bool _GameServiceSignedIn = false;
    bool _SplashLoaded = false;
    bool _SplashShowing = false;
};
