/*
 * Routes advertisement requests from components to the AdsManager, which does the loading, showing
 * and settling. The show calls that carry callbacks share Execute, which takes pointers to the
 * manager's two callback fields and its show method, so the formats differ only in the arguments
 * they pass. The banner, availability and refresh calls ask the manager directly and carry no
 * callbacks. No state is kept here.
 */
#include "services/AdManagerExtension.h"

#include <utility>

#include "base/Log.h"
#include "services/AdsManager.h"

namespace {

// Looks the manager up afresh on each call and may return null after logging, so every caller
// tests the result.
AdsManager* Manager() {
    AdsManager* manager = AdsManager::InstanceAwake();
    if (!manager) {
        Log::Error("[Ad Manager] Ad Manager Is Null!");
    }
    return manager;
}

// Hands the call-backs of one kind of advertisement to the manager and shows it; without a
// manager the request fails at once, so the caller is never left waiting.
void Execute(AdManagerExtension::Callback onCompleted, AdManagerExtension::Callback onFailed,
             AdsManager::Callback AdsManager::*completed, AdsManager::Callback AdsManager::*failed,
             void (AdsManager::*show)()) {
    AdsManager* manager = Manager();
    if (!manager) {
        if (onFailed) {
            onFailed();
        }
        return;
    }
    // Both callbacks must be in place before the show starts, because with nothing loaded the
    // manager reports failure from inside that call. The manager holds one pair per format, so a
    // new request replaces the pair stored before it.
    manager->*completed = std::move(onCompleted);
    manager->*failed = std::move(onFailed);
    (manager->*show)();
}

}  // namespace

void AdManagerExtension::ExecuteRewardAds(const Component&, Callback onCompleted,
                                          Callback onFailed) {
    Execute(std::move(onCompleted), std::move(onFailed), &AdsManager::OnCompletedRewardVideo,
            &AdsManager::OnFailedRewardVideo, &AdsManager::ShowRewardVideo);
}

void AdManagerExtension::ExecuteVideoAds(const Component&, Callback onCompleted,
                                         Callback onFailed) {
    Execute(std::move(onCompleted), std::move(onFailed), &AdsManager::OnCompletedVideo,
            &AdsManager::OnFailedVideo, &AdsManager::ShowVideo);
}

void AdManagerExtension::ExecuteFullScreenAds(const Component&, Callback onCompleted,
                                              Callback onFailed) {
    Execute(std::move(onCompleted), std::move(onFailed), &AdsManager::OnCompletedFullScreen,
            &AdsManager::OnFailedFullScreen, &AdsManager::ShowFullScreen);
}

void AdManagerExtension::ExecuteBanner(const Component&) {
    if (AdsManager* manager = Manager()) {
        manager->ShowBanner();
    }
}

bool AdManagerExtension::IsRewardVideoAvailable(const Component&) {
    AdsManager* manager = Manager();
    // Without a manager the answer is false, the same as when no advertisement is ready.
    return manager && manager->IsRewardVideoAvailable;
}

bool AdManagerExtension::IsVideoAvailable(const Component&) {
    AdsManager* manager = Manager();
    return manager && manager->IsVideoAdsAvailable;
}

bool AdManagerExtension::IsFullScreenAvailable(const Component&) {
    AdsManager* manager = Manager();
    return manager && manager->IsFullScreenAvailable;
}

void AdManagerExtension::RefreshRewardVideo(const Component&) {
    if (AdsManager* manager = Manager()) {
        manager->RefreshRewardVideo();
    }
}

void AdManagerExtension::RefreshVideo(const Component&) {
    if (AdsManager* manager = Manager()) {
        manager->RefreshVideo();
    }
}
