/*
 * Puts the game's advertising requests to one network and turns the answers into listener notices,
 * analytics events and rewards. Each request leaves a callback with the network, holding a Ref to
 * the manager that is checked again when the answer comes. Rewarded and ordinary interstitial
 * answers also need _Subscribed, which OnEnable and OnDisable switch. The splash runs apart from
 * these: Start loads it, a sequence waits, and every way through it that gets an answer ends in
 * AfterSplash, which shows the banner.
 */
#include "services/ReziAdManager.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/sequence/Waits.h"
#include "foundation/ApplicationManager.h"
#include "platform/IAdNetwork.h"
#include "platform/IRandom.h"
#include "services/SimulatedAdNetwork.h"
#include "services/VivoruDirer.h"

namespace {

// A static inside a function is built at its first use, so a notice can be installed however early
// the caller runs.
std::function<void()>& NoAdsNotice() {
    static std::function<void()> notice;
    return notice;
}

void Record(const std::string& key) {
    VivoruDirer::RecordEvent(key, 1, false);
}

constexpr const char* kSplashPlacement = "Splash";

}  // namespace

ReziAdManager::ReziAdManager() {
    // Set in the constructor so that it already holds when the first lifecycle method runs.
    _IsPersistent = true;
}

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

void ReziAdManager::OnSingletonAwake() {
    // targetFrameRate is deliberately not applied: the application object's cap of 60
    // frames a second is the game's frame rate.
}

void ReziAdManager::OnEnable() {
    // A duplicate of the singleton stays unsubscribed, so it passes no rewarded or ordinary
    // interstitial outcome on.
    _Subscribed = !IsDuplicate();
}

void ReziAdManager::OnDisable() {
    _Subscribed = false;
}

void ReziAdManager::Start() {
    IAdNetwork* net = Network();
    if (!net) {
        return;
    }
    Ref<ReziAdManager> self(this);
    // The simulated network answers inside this call, while another may answer later. The flag is
    // read only when the splash delay is over; if no answer has come by then, the splash is passed
    // over.
    net->Load(AdFormat::Interstitial, androidOpenAdID, [self](bool loaded) {
        if (ReziAdManager* manager = self.get()) {
            manager->_SplashLoaded = loaded;
        }
    });
    StartSequence(SplashSequence());
}

IAdNetwork* ReziAdManager::Network() const {
    // The fallback creates the simulated network when the running engine has none, so even a
    // readiness query can create it. The result is null only when no network is set and no engine
    // is running.
    return network ? network : SimulatedAdNetwork::Current();
}

// ---------------------------------------------------------------------------
// Requests
// ---------------------------------------------------------------------------

bool ReziAdManager::IsRewardedAdReady() const {
    IAdNetwork* net = Network();
    return net && net->IsReady(AdFormat::Rewarded);
}

void ReziAdManager::ShowRewardedAd(const std::string& eventName,
                                   std::function<void()> onCompleted) {
    IAdNetwork* net = Network();
    // With nothing ready the player gets the notice and onCompleted is dropped, not kept for a
    // later advertisement.
    if (!net || !net->IsReady(AdFormat::Rewarded, eventName)) {
        AlertNoAdsAvailable();
        return;
    }
    // The callback captures this tag by value, so two requests never share an action, even under
    // the same event name.
    AdTag tag = MakeTag(eventName, std::move(onCompleted));
    Ref<ReziAdManager> self(this);
    net->Show(AdFormat::Rewarded, eventName, [self, tag](AdResult result) {
        ReziAdManager* manager = self.get();
        // The manager may have been destroyed or disabled while the advertisement ran; the outcome
        // is then dropped, reward included.
        if (!manager || !manager->_Subscribed) {
            return;
        }
        // A Failed result matches neither branch: no event, no notice and no action.
        if (result == AdResult::Finished) {
            manager->OnRewardedAdCompleted(AdNetworkId::Default, tag);
        } else if (result == AdResult::Skipped) {
            manager->OnRewardedAdSkipped(AdNetworkId::Default, tag);
        }
    });
}

void ReziAdManager::ShowInterstitialAd() {
    // With a percentage of 20 the threshold is 80: a roll of 79 stops here, a roll of 80 goes on.
    // Without a random source the roll counts as 0, so no interstitial is shown.
    const int roll = engine().HasRandom() ? engine().random().Range(0, 100) : 0;
    if (roll < 100 - ShowInterstitialPercent) {
        return;
    }
    HideSplashCover();
    IAdNetwork* net = Network();
    if (!net || !net->IsReady(AdFormat::Interstitial)) {
        return;
    }
    Ref<ReziAdManager> self(this);
    net->Show(AdFormat::Interstitial, "", [self](AdResult result) {
        ReziAdManager* manager = self.get();
        // A skipped interstitial counts as completed for the listener; only a failed one is kept
        // from it.
        if (manager && manager->_Subscribed && result != AdResult::Failed) {
            manager->OnInterstitialAdCompleted(AdNetworkId::Default, nullptr);
        }
    });
    // Counts the request handed to the network, whatever its outcome turns out to be.
    Record("ShowInterstitialAd");
}

void ReziAdManager::ShowBannerAd() {
    if (IAdNetwork* net = Network()) {
        net->ShowBanner(bannerUnitId, bannerAdPosition == 0 ? BannerEdge::Top : BannerEdge::Bottom);
    }
}

void ReziAdManager::HideBannerAd() {
    if (IAdNetwork* net = Network()) {
        net->HideBanner(bannerUnitId);
    }
}

// ---------------------------------------------------------------------------
// Listener and outcomes
// ---------------------------------------------------------------------------

void ReziAdManager::SetAdsFinishedListener(std::shared_ptr<AdsFinishListener> listener) {
    adsFinishListerner = std::move(listener);
}

void ReziAdManager::DelAdsFinishedListener(const std::shared_ptr<AdsFinishListener>& listener) {
    // Compares the pointers, not the functions, so an owner that removes its listener late cannot
    // clear one set after it.
    if (adsFinishListerner == listener) {
        adsFinishListerner.reset();
    }
}

void ReziAdManager::Notify(AdFinishState state) {
    // The listener may remove itself while it runs.
    std::shared_ptr<AdsFinishListener> listener = adsFinishListerner;
    // A listener may be set and still hold an empty function, and calling that would throw.
    if (listener && *listener) {
        (*listener)(state);
    }
}

void ReziAdManager::OnInterstitialAdCompleted(AdNetworkId, const AdTag&) {
    Notify(AdFinishState::ADState_InterstitialAdCompleted);
}

// The listener hears of the completion before the action runs, so it must not count on the reward
// being paid already. The total and the notice come even without a tag; the named event, such as
// "BonusCompleted" for "Bonus", needs a tag whose action has not run yet.
void ReziAdManager::OnRewardedAdCompleted(AdNetworkId, const AdTag& tag) {
    Record("total_reward");
    Notify(AdFinishState::ADState_RewardedAdCompleted);
    if (!tag) {
        return;
    }
    Log::Info("OnRewardedAdCompleted=>" + tag->eventName);
    if (!tag->action) {
        return;
    }
    Record(tag->eventName + "Completed");
    // One-shot: a second completion notice for the same request grants nothing.
    std::function<void()> action = std::move(tag->action);
    // A moved-from std::function has an unspecified content, so it is emptied by hand for the
    // check above to stop a second run.
    tag->action = nullptr;
    action();
}

void ReziAdManager::OnRewardedAdSkipped(AdNetworkId, const AdTag&) {
    Record("RewardedAdSkipped");
    Notify(AdFinishState::ADState_RewardedAdSkipped);
}

// An empty name gives no tag and so loses the action as well: a caller that wants onCompleted to
// run must pass a name.
AdTag ReziAdManager::MakeTag(const std::string& eventName, std::function<void()> action) {
    if (eventName.empty()) {
        return nullptr;
    }
    Log::Info("AdLocation=>" + eventName + ",system action=>" + (action ? "action" : "none"));
    return std::make_shared<AdLocation>(AdLocation{eventName, std::move(action)});
}

// Installing an empty function takes the notice away again and brings the application object's
// back.
void ReziAdManager::SetNoAdsNotice(std::function<void()> notice) {
    NoAdsNotice() = std::move(notice);
}

void ReziAdManager::AlertNoAdsAvailable() {
    if (NoAdsNotice()) {
        NoAdsNotice()();
        return;
    }
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->AlertNoAdsAvailable();
        return;
    }
    Log::Info("[Ad Manager] Text_description_no_more_ads");
}

// ---------------------------------------------------------------------------
// Splash interstitial
// ---------------------------------------------------------------------------

Sequence ReziAdManager::SplashSequence() {
    // The delay is game time, which the simulated network stops while an advertisement is open, so
    // an early advertisement pushes the splash back.
    co_await WaitForSeconds(SplashDelaySeconds);
    ShowSplashInterstitialAd();
}

void ReziAdManager::ShowSplashInterstitialAd() {
    IAdNetwork* net = Network();
    // The simulated network is not ready while another full-screen advertisement is pending or
    // open. The splash is then given up, not retried, but the cover still goes and the banner
    // still comes.
    if (!_SplashLoaded || !net || !net->IsReady(AdFormat::Interstitial, kSplashPlacement)) {
        HideSplashCover();
        AfterSplash();
        return;
    }
    // Raised before Show, so that a network answering inside the call would still leave it
    // cleared.
    _SplashShowing = true;
    Ref<ReziAdManager> self(this);
    // The result is ignored on purpose of the flow: finished, skipped or failed, the game moves on
    // to the banner.
    net->Show(AdFormat::Interstitial, kSplashPlacement, [self](AdResult) {
        if (ReziAdManager* manager = self.get()) {
            manager->HandleSplashInterstitialClosed();
        }
    });
    HideSplashCover();
    Record("ShowSplashInterstitialAd");
}

void ReziAdManager::HandleSplashInterstitialClosed() {
    HideSplashCover();
    _SplashShowing = false;
    // One load serves one show.
    _SplashLoaded = false;
    AfterSplash();
}

void ReziAdManager::AfterSplash() {
    Record("MainScene");
    ShowBannerAd();
}

void ReziAdManager::HideSplashCover() {
    if (GameObject* cover = splashInterstitialAdObj.get()) {
        cover->SetActive(false);
    }
}

// ---------------------------------------------------------------------------
// Game services
// ---------------------------------------------------------------------------

void ReziAdManager::ShowLeaderboardUI() {
    // Nothing signs in on this platform, so the flag keeps its initial false and the second
    // message is the one logged.
    if (_GameServiceSignedIn) {
        Log::Info("[Ad Manager] Leaderboard " + leaderboardName);
        return;
    }
    Log::Info("[Ad Manager] No game service to sign in to on this platform.");
}

void ReziAdManager::ReportScore(int score) {
    // While signed out the score is dropped without a log line.
    if (_GameServiceSignedIn) {
        Log::Info("[Ad Manager] Score " + std::to_string(score) + " to " + leaderboardName);
    }
}
