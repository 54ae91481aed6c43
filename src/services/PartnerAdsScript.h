// PartnerAdsScript: the second ad network. It answers whether a placement is ready and
// turns that network's show results into the outcomes of the main facade: a rewarded
// result finished or skipped goes to ReziAdManager with the tag of the current rewarded
// show, a failure does nothing, and an interstitial result of any kind is a completed
// interstitial for the subscribers.
//
// The first one in play becomes Instance(); copies made while it lives remove themselves. Its two
// show operations do nothing: the game shows through ReziAdManager.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/IAdNetwork.h"
#include "services/ReziAdManager.h"

class PartnerAdsScript : public Singleton<PartnerAdsScript> {
public:
    using Subscriber = std::function<void(AdNetworkId, const AdTag&)>;

    std::string iosGameID = "lapyard-ios";
    std::string andGameID = "lapyard-android";
    std::string gameId;
    bool testMode = false;
    // The network the readiness questions go to; unset, the game's own network.
    IAdNetwork* network = nullptr;

    static inline std::vector<Subscriber> InterstitialAdCompleted;
    static inline std::vector<Subscriber> RewardedAdSkipped;
    static inline std::vector<Subscriber> RewardedAdCompleted;
    // The tag of the current rewarded show.
    static inline AdTag mAdLocation;

    bool IsInterstitialAdReady(const std::string& placement) const;
    bool IsRewardedAdReady(const std::string& placement) const;
    void ShowInterstitialAd(const std::string& placement);
    void ShowRewardedAd(const std::string& placement);

    // The network's verdict on a show.
    void OnShowResult(AdFormat format, const std::string& placement, AdResult result);

protected:
    void Start() override;

private:
    IAdNetwork* Network() const;
    static void Raise(const std::vector<Subscriber>& subscribers, const AdTag& tag);
};
