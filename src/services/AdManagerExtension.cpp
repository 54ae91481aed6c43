#include "services/AdManagerExtension.h"

#include "platform/Log.h"
#include "services/AdsManager.h"

namespace {

AdsManager* Manager() {
    AdsManager* manager = AdsManager::InstanceAwake();
    if (!manager) {
        Log::Error("[Ad Manager] Ad Manager Is Null!");
    }
    return manager;
}

}  // namespace

void AdManagerExtension::ExecuteRewardAds(const Component&, Callback onCompleted,
                                          Callback onFailed) {
    AdsManager* manager = Manager();
    if (!manager) {
        if (onFailed) {
            onFailed();
        }
        return;
    }
    manager->OnCompletedRewardVideo = std::move(onCompleted);
    manager->OnFailedRewardVideo = std::move(onFailed);
    manager->ShowRewardVideo();
}

void AdManagerExtension::ExecuteVideoAds(const Component&, Callback onCompleted,
                                         Callback onFailed) {
    AdsManager* manager = Manager();
    if (!manager) {
        if (onFailed) {
            onFailed();
        }
        return;
    }
    manager->OnCompletedVideo = std::move(onCompleted);
    manager->OnFailedVideo = std::move(onFailed);
    manager->ShowVideo();
}

void AdManagerExtension::ExecuteFullScreenAds(const Component&, Callback onCompleted,
                                              Callback onFailed) {
    AdsManager* manager = Manager();
    if (!manager) {
        if (onFailed) {
            onFailed();
        }
        return;
    }
    manager->OnCompletedFullScreen = std::move(onCompleted);
    manager->OnFailedFullScreen = std::move(onFailed);
    manager->ShowFullScreen();
}

void AdManagerExtension::ExecuteBanner(const Component&) {
    if (AdsManager* manager = Manager()) {
        manager->ShowBanner();
    }
}

bool AdManagerExtension::IsRewardVideoAvailable(const Component&) {
    AdsManager* manager = Manager();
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
