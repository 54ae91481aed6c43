// IAdNetwork: the advertising SDK as the game's ad facades see it. Every advertisement
// the player sees comes through this seam; no game code talks to an SDK directly.
//
// Contract (what every network must keep):
//   - Load and Show answer through their callback exactly once. A load may answer inside
//     the call; a show never does (it answers at a later frame), so the caller can finish
//     its own bookkeeping first.
//   - A full-screen advertisement (interstitial, video interstitial, rewarded) pauses the
//     app when it opens (OnApplicationPause(true)) and resumes it when it closes
//     (OnApplicationPause(false)). Its outcome is reported before the app resumes, so a
//     facade can settle what it watched when the resume comes.
//   - Only one full-screen advertisement shows at a time: while one is open or about to
//     open, no format is ready and a further show answers Failed.
//   - A show that cannot happen (nothing to show, already showing) answers Failed without
//     pausing the app.
#pragma once

#include <functional>
#include <string>

enum class AdFormat { Interstitial, VideoInterstitial, Rewarded, Banner };

// Finished: watched to the end. Skipped: closed before the end. Failed: never shown.
enum class AdResult { Finished, Skipped, Failed };

enum class BannerEdge { Top, Bottom };

class IAdNetwork {
public:
    using LoadDone = std::function<void(bool loaded)>;
    using ShowDone = std::function<void(AdResult result)>;

    virtual ~IAdNetwork() = default;

    virtual void Initialize(const std::string& appId) = 0;
    // Whether an advertisement of this format could be shown now for this placement (an
    // empty placement is the network's default one).
    virtual bool IsReady(AdFormat format, const std::string& placement = "") const = 0;
    // Fetches an advertisement for the ad unit; `done` tells whether one arrived.
    virtual void Load(AdFormat format, const std::string& unitId, LoadDone done) = 0;
    // Shows a full-screen advertisement under the placement tag.
    virtual void Show(AdFormat format, const std::string& placement, ShowDone done) = 0;
    // A banner per ad unit; the latest one shown is the one on screen.
    virtual void ShowBanner(const std::string& unitId, BannerEdge edge) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
};
