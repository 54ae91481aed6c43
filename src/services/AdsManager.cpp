/*
 * Loads advertisements ahead of time, shows them on request and reports each outcome through one
 * pair of callbacks per format. A show that ends without failing does not run a callback at once:
 * it raises an IsWatched flag, and the next return of the app from pause starts a sequence that
 * settles the request one frame later. Failures settle immediately. Each format keeps a unit with
 * its id and load state, plus a public availability flag. The banner stands apart, with no
 * callbacks and no settling. IsAutoReloadAgain decides whether a settled show is followed by a new
 * load.
 */
#include "services/AdsManager.h"

#include <utility>

#include "base/Log.h"
#include "engine/sequence/Waits.h"
#include "platform/IAdNetwork.h"
#include "services/SimulatedAdNetwork.h"
#include "services/VivoruDirer.h"

namespace {

void Record(const std::string& key) {
    VivoruDirer::RecordEvent(key, 1, false);
}

// Runs the callback that settles a request and drops its partner, so neither can run
// again for it.
void Settle(AdsManager::Callback& run, AdsManager::Callback& drop) {
    // The callback is moved out and both fields are emptied before it runs. It may therefore
    // request another advertisement and store a new pair in the same fields; clearing them
    // afterwards would wipe that new request.
    AdsManager::Callback callback = std::exchange(run, nullptr);
    drop = nullptr;
    if (callback) {
        callback();
    }
}

}  // namespace

// An explicitly set network wins over the simulated one. The result can be null and is looked up
// on each use, so every caller checks it.
IAdNetwork* AdsManager::Network() const {
    return network ? network : SimulatedAdNetwork::Current();
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

void AdsManager::OnSingletonAwake() {
    // The order matters: the network is initialised before any load, and CreateUnits fills in the
    // unit ids that the refreshes pass on.
    if (IAdNetwork* net = Network()) {
        net->Initialize(_AppId);
    }
    CreateUnits();
    RefreshInterstitial();
    RefreshVideo();
    RefreshRewardVideo();
    RefreshBanner();
}

void AdsManager::CreateUnits() {
    if (!_Interstitial.created) {
        _Interstitial = {_StaticInterstitialId, true};
        Log::Info("show interstitial");
    }
    if (!_Video.created) {
        _Video = {_VideoInterstitialId, true};
        Log::Info("show interstitial video");
    }
    _Reward = {_RewardVideoId, true};
    _Banner = {_BannerId, true};
    Log::Info("[Ad Manager] Init Event Completed!");
}

// ---------------------------------------------------------------------------
// Refreshes
// ---------------------------------------------------------------------------

void AdsManager::RefreshInterstitial() {
    IAdNetwork* net = Network();
    // The loading mark keeps a second call from starting a parallel load. This check reads the
    // unit's loaded mark, which ShowFullScreen clears as soon as it shows the advertisement.
    if (net && !_Interstitial.loaded && !_Interstitial.loading) {
        _Interstitial.loading = true;
        // The answer may come when the manager no longer exists, so the callback keeps a Ref and
        // tests it first.
        Ref<AdsManager> self(this);
        net->Load(AdFormat::Interstitial, _Interstitial.id, [self](bool loaded) {
            if (AdsManager* m = self.get()) {
                m->OnInterstitialLoaded(loaded);
            }
        });
    }
    Log::Info("[Ad Manager] RefreshInterstitial!");
}

void AdsManager::RefreshVideo() {
    IAdNetwork* net = Network();
    // Checks the public flag rather than the unit's loaded mark. The flag stays up during a show,
    // until it fails or is settled, so a refresh in between starts no load. The rewarded video
    // works the same way.
    if (net && !IsVideoAdsAvailable && !_Video.loading) {
        _Video.loading = true;
        Ref<AdsManager> self(this);
        net->Load(AdFormat::VideoInterstitial, _Video.id, [self](bool loaded) {
            if (AdsManager* m = self.get()) {
                m->OnVideoLoaded(loaded);
            }
        });
    }
    Log::Info("[Ad Manager] RefreshVideo!");
}

void AdsManager::RefreshRewardVideo() {
    IAdNetwork* net = Network();
    if (net && !IsRewardVideoAvailable && !_Reward.loading) {
        _Reward.loading = true;
        Ref<AdsManager> self(this);
        net->Load(AdFormat::Rewarded, _RewardVideoId, [self](bool loaded) {
            if (AdsManager* m = self.get()) {
                m->OnRewardVideoLoaded(loaded);
            }
        });
    }
    Log::Info("[Ad Manager] RefreshRewardVideo!");
}

void AdsManager::RefreshBanner() {
    IAdNetwork* net = Network();
    if (net && !IsBannerAvailable && !_Banner.loading) {
        _Banner.loading = true;
        Ref<AdsManager> self(this);
        net->Load(AdFormat::Banner, _Banner.id, [self](bool loaded) {
            if (AdsManager* m = self.get()) {
                m->OnBannerLoaded(loaded);
            }
        });
    }
    Log::Info("[Ad Manager] RefreshBanner!");
}

// ---------------------------------------------------------------------------
// Load notices
// ---------------------------------------------------------------------------

void AdsManager::OnInterstitialLoaded(bool loaded) {
    _Interstitial.loading = false;
    _Interstitial.loaded = loaded;
    IsFullScreenAvailable = loaded;
    // A failed load also fails the request waiting on this format. When nobody waits, as with the
    // loads at start-up, both callbacks are empty and only the log line remains.
    if (!loaded) {
        DoFailedFullScreen();
    }
}

void AdsManager::OnVideoLoaded(bool loaded) {
    _Video.loading = false;
    _Video.loaded = loaded;
    if (!loaded) {
        DoFailedVideo();
    }
    IsVideoAdsAvailable = loaded;
}

void AdsManager::OnRewardVideoLoaded(bool loaded) {
    _Reward.loading = false;
    _Reward.loaded = loaded;
    if (loaded) {
        // A newly loaded advertisement starts with both reward marks cleared, so an earlier
        // viewing can never count towards its reward.
        IsRewardClosed = false;
        IsRewardVideoAvailable = true;
        IsRewardValid = false;
        return;
    }
    IsRewardVideoAvailable = false;
    DoFailedRewardVideo();
}

void AdsManager::OnBannerLoaded(bool loaded) {
    _Banner.loading = false;
    _Banner.loaded = loaded;
    IsBannerAvailable = loaded;
    // A loaded banner would show itself; it shows only when asked (ShowBanner).
    if (loaded) {
        if (IAdNetwork* net = Network()) {
            net->HideBanner(_Banner.id);
        }
    }
}

// ---------------------------------------------------------------------------
// Shows
// ---------------------------------------------------------------------------

void AdsManager::ShowFullScreen() {
    IAdNetwork* net = Network();
    // With nothing loaded, the request fails now instead of waiting. The load started here can
    // only serve a later request.
    if (!net || !_Interstitial.loaded) {
        RefreshInterstitial();
        DoFailedFullScreen();
        return;
    }
    Log::Info("[Ad Manager] interstitial.IsLoaded!");
    Record("Interstitial");
    // One load serves one show, so the mark is cleared before the network is asked to show it.
    _Interstitial.loaded = false;
    Ref<AdsManager> self(this);
    net->Show(AdFormat::Interstitial, _Interstitial.id, [self](AdResult result) {
        AdsManager* m = self.get();
        if (!m) {
            return;
        }
        // On failure no IsWatched flag is raised, so the failure callback has to run here; no
        // sequence will settle the request later.
        if (result == AdResult::Failed) {
            m->IsFullScreenAvailable = false;
            m->DoFailedFullScreen();
            return;
        }
        m->IsWatchedInterstitialAds = true;
    });
}

void AdsManager::ShowVideo() {
    IAdNetwork* net = Network();
    if (!net || !_Video.loaded) {
        RefreshVideo();
        DoFailedVideo();
        return;
    }
    Log::Info("[Ad Manager] video.IsLoaded!");
    Record("Interstitial");
    _Video.loaded = false;
    Ref<AdsManager> self(this);
    net->Show(AdFormat::VideoInterstitial, _Video.id, [self](AdResult result) {
        AdsManager* m = self.get();
        if (!m) {
            return;
        }
        if (result == AdResult::Failed) {
            m->IsVideoAdsAvailable = false;
            m->DoFailedVideo();
            return;
        }
        // Any result other than Failed counts as watched, and SettleVideo then reports completion.
        // Only the rewarded format tells a finished viewing from one that was closed early.
        m->IsWatchedVideoAds = true;
    });
}

void AdsManager::ShowRewardVideo() {
    IAdNetwork* net = Network();
    if (!net || !_Reward.loaded) {
        RefreshRewardVideo();
        DoFailedRewardVideo();
        return;
    }
    Log::Info("[Ad Manager] reward.IsLoaded!");
    _Reward.loaded = false;
    Ref<AdsManager> self(this);
    net->Show(AdFormat::Rewarded, _Reward.id, [self](AdResult result) {
        AdsManager* m = self.get();
        if (!m) {
            return;
        }
        if (result == AdResult::Failed) {
            m->IsRewardVideoAvailable = false;
            m->DoFailedRewardVideo();
            return;
        }
        // Only a Finished result makes the reward valid, while every result that is not a failure
        // marks it closed. Finished therefore leads to the completed callback, and any other
        // ending to the failed one, both through SettleRewardVideo.
        if (result == AdResult::Finished) {
            m->IsRewardValid = true;
        }
        m->IsRewardClosed = true;
        m->IsWatchedRewardAds = true;
    });
    Record("Rewarded");
}

void AdsManager::ShowBanner() {
    Log::Info("[Ad Manager] ShowBanner!");
    IAdNetwork* net = Network();
    // The request is not remembered: once the load arrives the banner is kept hidden, so the
    // caller has to call ShowBanner again. Showing does not clear the availability flag, so one
    // loaded banner serves repeated calls.
    if (!net || !IsBannerAvailable) {
        RefreshBanner();
        return;
    }
    Log::Info("[Ad Manager] IsBannerAvailable banner show!");
    net->ShowBanner(_Banner.id, BannerEdge::Bottom);
    Record("Banner");
}

// ---------------------------------------------------------------------------
// Settling when the app comes back
// ---------------------------------------------------------------------------

void AdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        return;
    }
    // Each flag is lowered before its sequence starts, so a second return from pause cannot settle
    // the same show twice. The formats are independent, and several can settle on one return.
    if (IsWatchedRewardAds) {
        IsWatchedRewardAds = false;
        StartSequence(SettleRewardVideo());
    }
    if (IsWatchedVideoAds) {
        IsWatchedVideoAds = false;
        StartSequence(SettleVideo());
    }
    if (IsWatchedInterstitialAds) {
        IsWatchedInterstitialAds = false;
        StartSequence(SettleFullScreen());
    }
}

Sequence AdsManager::SettleRewardVideo() {
    co_await NextFrame();
    // Availability must drop before RefreshRewardVideo below, which would otherwise take the old
    // advertisement as still ready and skip the load.
    IsRewardVideoAvailable = false;
    // The outcome is saved in a local before the marks are reset, and they are reset before the
    // callback, which may itself start a new request.
    const bool earned = IsRewardClosed && IsRewardValid;
    IsRewardClosed = false;
    IsRewardValid = false;
    if (earned) {
        DoCompletedRewardVideo();
    } else {
        DoFailedRewardVideo();
    }
    if (IsAutoReloadAgain) {
        RefreshRewardVideo();
    }
}

Sequence AdsManager::SettleVideo() {
    co_await NextFrame();
    DoCompletedVideo();
    // RefreshVideo loads only while this flag is down, so it is cleared before the reload.
    IsVideoAdsAvailable = false;
    if (IsAutoReloadAgain) {
        RefreshVideo();
    }
}

Sequence AdsManager::SettleFullScreen() {
    co_await NextFrame();
    DoCompletedFullScreen();
    IsFullScreenAvailable = false;
    // The unit's loaded mark was already cleared when the show began, so this refresh can start a
    // load, unless one is already running or done.
    if (IsAutoReloadAgain) {
        RefreshInterstitial();
    }
}

// ---------------------------------------------------------------------------
// Callbacks
// ---------------------------------------------------------------------------

void AdsManager::DoCompletedFullScreen() {
    Log::Info("[Ad Manager] DoCompletedFullScreen!");
    // The first argument is the callback to run, the second the one to discard. The failure
    // methods pass them the other way round. Calling either method with no request pending is
    // harmless, since an empty callback is skipped.
    Settle(OnCompletedFullScreen, OnFailedFullScreen);
}

void AdsManager::DoFailedFullScreen() {
    Log::Info("[Ad Manager] DoFailedFullScreen!");
    Settle(OnFailedFullScreen, OnCompletedFullScreen);
}

void AdsManager::DoCompletedVideo() {
    Log::Info("[Ad Manager] DoCompletedVideo!");
    Settle(OnCompletedVideo, OnFailedVideo);
}

void AdsManager::DoFailedVideo() {
    Log::Info("[Ad Manager] DoFailedVideo!");
    Settle(OnFailedVideo, OnCompletedVideo);
}

void AdsManager::DoCompletedRewardVideo() {
    Settle(OnCompletedRewardVideo, OnFailedRewardVideo);
    Log::Info("[Ad Manager] Reward Video Is Completed!");
}

void AdsManager::DoFailedRewardVideo() {
    Log::Info("[Ad Manager] DoFailedRewardVideo!");
    Settle(OnFailedRewardVideo, OnCompletedRewardVideo);
    Log::Info("[Ad Manager] Reward Video Is Failed!");
}
