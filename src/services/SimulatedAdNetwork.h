// SimulatedAdNetwork: the advertising network the game runs on everywhere. It stands in
// for the outside SDKs: advertisements are drawn by the game itself (AdOverlay), a
// full-screen one pauses the app while it is open, and what the network answers is a
// setting rather than the luck of a fill rate.
//
// Settings (one set for the whole process, so they outlast a restart of the session):
//   mode     ready  every format is ready; an advertisement watched to its end finishes,
//                   one closed early (AdOverlay.Close) is skipped
//            none   nothing is ready and every load fails
//            skip   ready, but the viewer closes each full-screen advertisement as soon as
//                   it opens: it is skipped
//            fail   ready, but every show fails (no overlay opens); banners show nothing
//   seconds  how long a full-screen advertisement runs, on the engine's unscaled clock
//
// A show opens at the network's next frame; while it is open the game clock stands still
// (time scale 0, given back on closing if nobody changed it meanwhile), as the game does
// not run on a phone while an advertisement covers it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/IAdNetwork.h"

class AdOverlay;

enum class AdsMode { Ready, None, Skip, Fail };

class SimulatedAdNetwork : public Component, public IAdNetwork {
public:
    static constexpr float DefaultSeconds = 5.0f;
    static constexpr const char* ObjectName = "AdNetwork";

    // 1. Settings.
    // Seconds that are negative or not a number are refused with a log line (the length
    // stays as it was).
    static void Configure(AdsMode mode, float seconds);
    static void SetMode(AdsMode mode);
    static AdsMode Mode();
    static float Seconds();
    static bool ParseMode(std::string_view text, AdsMode& out);
    static const char* ModeName(AdsMode mode);

    // 2. Finding the network. Current() answers the running engine's network, making it
    // (a persistent object named ObjectName) when there is none yet; Find() never makes
    // one. Both are null without a running engine.
    static SimulatedAdNetwork* Current();
    static SimulatedAdNetwork* Find();

    // 3. The network.
    void Initialize(const std::string& appId) override;
    bool IsReady(AdFormat format, const std::string& placement = "") const override;
    void Load(AdFormat format, const std::string& unitId, LoadDone done) override;
    void Show(AdFormat format, const std::string& placement, ShowDone done) override;
    void ShowBanner(const std::string& unitId, BannerEdge edge) override;
    void HideBanner(const std::string& unitId) override;

    // The viewer closes the open advertisement (before its end, that is a skip). Takes
    // effect at the network's next frame.
    void Close();

    // 4. State, for the dump and the tests.
    bool IsBusy() const { return _State != State::Idle; }  // a show waits to open, or is open
    bool IsOverlayOpen() const { return _State == State::Open; }
    AdFormat currentFormat() const { return _Format; }
    float SecondsLeft() const;
    bool IsBannerShown() const { return !_Banners.empty(); }
    BannerEdge bannerEdge() const;
    const std::string& lastPlacement() const { return _LastPlacement; }
    AdFormat lastFormat() const { return _Format; }
    // "", "showing", "finished", "skipped" or "failed".
    std::string lastOutcome() const;
    int opened() const { return _Opened; }
    static const char* FormatName(AdFormat format);
    static const char* EdgeName(BannerEdge edge);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class State { Idle, Pending, Open };

    void Open();
    void Finish(AdResult result);
    void RefreshBanner();

    Ref<AdOverlay> _Overlay;
    State _State = State::Idle;
    AdFormat _Format = AdFormat::Interstitial;
    std::string _LastPlacement;
    ShowDone _Done;
    AdsMode _PlannedMode = AdsMode::Ready;
    float _Length = DefaultSeconds;
    double _OpenedAt = 0.0;
    int _OpenedFrame = 0;
    bool _CloseRequested = false;
    bool _StoppedClock = false;
    float _ClockBefore = 1.0f;
    bool _HasOutcome = false;
    AdResult _LastResult = AdResult::Failed;
    int _Opened = 0;
    std::vector<std::pair<std::string, BannerEdge>> _Banners;  // latest shown last
    bool _BannerDrawn = false;
    BannerEdge _BannerDrawnEdge = BannerEdge::Bottom;
};
