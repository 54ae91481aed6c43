/*
 * Asks the ad network in use whether a placement is ready and routes each show result by its
 * format. Interstitial results go to the static subscriber list without a tag. Rewarded results
 * use up the static mAdLocation, which must be set before the result arrives if the facade is to
 * receive that show's tag.
 */
#include "services/PartnerAdsScript.h"

#include "services/SimulatedAdNetwork.h"
#include "services/VivoruDirer.h"

void PartnerAdsScript::Start() {
    gameId = andGameID;
}

IAdNetwork* PartnerAdsScript::Network() const {
    return network ? network : SimulatedAdNetwork::Current();
}

bool PartnerAdsScript::IsInterstitialAdReady(const std::string& placement) const {
    IAdNetwork* net = Network();
    return net && net->IsReady(AdFormat::Interstitial, placement);
}

bool PartnerAdsScript::IsRewardedAdReady(const std::string& placement) const {
    IAdNetwork* net = Network();
    return net && net->IsReady(AdFormat::Rewarded, placement);
}

void PartnerAdsScript::ShowInterstitialAd(const std::string&) {}

void PartnerAdsScript::ShowRewardedAd(const std::string&) {}

void PartnerAdsScript::OnShowResult(AdFormat format, const std::string&, AdResult result) {
    if (format != AdFormat::Rewarded) {
        Raise(InterstitialAdCompleted, nullptr);
        return;
    }
    ReziAdManager* facade = ReziAdManager::instance();
    // The tag belongs to this one show: a later result must not run its action again.
    AdTag tag = std::move(mAdLocation);
    // Nulled explicitly, so its emptiness does not rest on what a move leaves behind, and before
    // the facade is called, so a tag set during that call survives.
    mAdLocation = nullptr;
    if (result == AdResult::Skipped) {
        VivoruDirer::RecordEvent("PartnerAdsRewardSkip", 1, false);
        if (facade) {
            facade->OnRewardedAdSkipped(AdNetworkId::Partner, tag);
        }
    } else if (result == AdResult::Finished) {
        VivoruDirer::RecordEvent("PartnerAdsRewardComplete", 1, false);
        if (facade) {
            facade->OnRewardedAdCompleted(AdNetworkId::Partner, tag);
        }
    }
}

void PartnerAdsScript::Raise(const std::vector<Subscriber>& subscribers, const AdTag& tag) {
    // A subscriber may subscribe or leave while the notice goes round.
    const std::vector<Subscriber> copy = subscribers;
    for (const Subscriber& s : copy) {
        // Calling an empty std::function would throw, so empty entries are passed over.
        if (s) {
            s(AdNetworkId::Partner, tag);
        }
    }
}
