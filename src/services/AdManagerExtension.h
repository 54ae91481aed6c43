// AdManagerExtension: the short calls through which any component reaches the scene's
// AdsManager. The calling component itself is not used. Without an AdsManager each logs
// "[Ad Manager] Ad Manager Is Null!"; the three show calls then report the failure at once.
#pragma once

#include <functional>

class Component;

class AdManagerExtension {
public:
    using Callback = std::function<void()>;

    static void ExecuteRewardAds(const Component& caller, Callback onCompleted,
                                 Callback onFailed = nullptr);
    static void ExecuteVideoAds(const Component& caller, Callback onCompleted,
                                Callback onFailed = nullptr);
    static void ExecuteFullScreenAds(const Component& caller, Callback onCompleted,
                                     Callback onFailed = nullptr);
    static void ExecuteBanner(const Component& caller);

    static bool IsRewardVideoAvailable(const Component& caller);
    static bool IsVideoAvailable(const Component& caller);
    static bool IsFullScreenAvailable(const Component& caller);

    static void RefreshRewardVideo(const Component& caller);
    static void RefreshVideo(const Component& caller);
};
