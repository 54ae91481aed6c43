/*
 * Plays the part of an advertising network with a small state machine driven by Update. Show only
 * records the request and moves Idle to Pending; the next Update opens the overlay, stops the game
 * clock and pauses the app, or fails the request. Later updates run the countdown until Finish
 * restores the game and answers the caller. Banners live beside this in a list of their own and do
 * not touch the state. Mode and length are process-wide settings, copied into each show when it is
 * asked for.
 */
#include "services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/Waits.h"
#include "services/AdOverlay.h"

namespace {

// Process-wide, so a `restart` of the session keeps what the command line or the script
// chose.
struct Settings {
    AdsMode mode = AdsMode::Ready;
    float seconds = SimulatedAdNetwork::DefaultSeconds;
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

// Frames are 1/60 s, which the unscaled clock sums in floats: allow for the rounding.
constexpr double kClockSlack = 1e-4;

// Only a cache: Find checks the entry before using it, as it may belong to an earlier engine.
Ref<SimulatedAdNetwork>& Known() {
    static Ref<SimulatedAdNetwork> known;
    return known;
}

bool IsFullScreen(AdFormat format) {
    return format != AdFormat::Banner;
}

}  // namespace

// ---------------------------------------------------------------------------
// 1. Settings
// ---------------------------------------------------------------------------

void SimulatedAdNetwork::Configure(AdsMode mode, float seconds) {
    // The mode is taken even when the seconds are refused below.
    SetMode(mode);
    // Infinity is refused too. Zero is allowed: such an advertisement finishes at the first update
    // in a later frame.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Error("[Ad Network] An advertisement cannot last " + std::to_string(seconds) +
                   " s; it stays at " + std::to_string(TheSettings().seconds) + " s.");
        return;
    }
    TheSettings().seconds = seconds;
}

void SimulatedAdNetwork::SetMode(AdsMode mode) {
    TheSettings().mode = mode;
}

AdsMode SimulatedAdNetwork::Mode() {
    return TheSettings().mode;
}

float SimulatedAdNetwork::Seconds() {
    return TheSettings().seconds;
}

bool SimulatedAdNetwork::ParseMode(std::string_view text, AdsMode& out) {
    // Goes through ModeName, so parsing and printing share one spelling, case included. A new mode
    // must be added to this list as well; `out` is left alone when nothing matches.
    for (AdsMode mode : {AdsMode::Ready, AdsMode::None, AdsMode::Skip, AdsMode::Fail}) {
        if (text == ModeName(mode)) {
            out = mode;
            return true;
        }
    }
    return false;
}

const char* SimulatedAdNetwork::ModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::Ready:
            return "ready";
        case AdsMode::None:
            return "none";
        case AdsMode::Skip:
            return "skip";
        case AdsMode::Fail:
            return "fail";
    }
    return "ready";
}

const char* SimulatedAdNetwork::FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::VideoInterstitial:
            return "video";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
    }
    return "interstitial";
}

const char* SimulatedAdNetwork::EdgeName(BannerEdge edge) {
    return edge == BannerEdge::Top ? "top" : "bottom";
}

// ---------------------------------------------------------------------------
// 2. Finding the network
// ---------------------------------------------------------------------------

SimulatedAdNetwork* SimulatedAdNetwork::Find() {
    Engine* engine = Engine::Current();
    if (!engine) {
        return nullptr;
    }
    SimulatedAdNetwork* known = Known().get();
    // A cached network counts only if it belongs to the engine now running and its object is not
    // destroyed; after a restart the search below replaces it.
    if (known && &known->engine() == engine && !known->gameObject().IsDestroyed()) {
        return known;
    }
    for (SimulatedAdNetwork* found : engine->FindObjectsOfType<SimulatedAdNetwork>(true)) {
        if (!found->gameObject().IsDestroyed()) {
            Known() = found;
            return found;
        }
    }
    return nullptr;
}

SimulatedAdNetwork* SimulatedAdNetwork::Current() {
    // Looking first keeps an engine from getting a second network, which would have its own state
    // and overlay.
    if (SimulatedAdNetwork* found = Find()) {
        return found;
    }
    Engine* engine = Engine::Current();
    if (!engine) {
        return nullptr;
    }
    GameObject& holder = engine->CreateObject(ObjectName);
    engine->DontDestroyOnLoad(holder);
    SimulatedAdNetwork* made = holder.AddComponent<SimulatedAdNetwork>();
    Known() = made;
    return made;
}

// ---------------------------------------------------------------------------
// 3. The network
// ---------------------------------------------------------------------------

void SimulatedAdNetwork::Awake() {
    _Overlay = gameObject().AddComponent<AdOverlay>();
    Ref<SimulatedAdNetwork> self(this);
    // The overlay only asks for the close. Update carries it out, so the overlay is not torn down
    // inside its own callback.
    _Overlay->onClose = [self] {
        if (SimulatedAdNetwork* network = self.get()) {
            network->Close();
        }
    };
}

void SimulatedAdNetwork::Initialize(const std::string& appId) {
    Log::Info("[Ad Network] Initialised for app \"" + appId + "\" (" + ModeName(Mode()) + ").");
}

bool SimulatedAdNetwork::IsReady(AdFormat format, const std::string&) const {
    if (Mode() == AdsMode::None) {
        return false;
    }
    // Banners are ready even during a full-screen advertisement; full-screen formats need the Idle
    // state. Fail mode still answers ready, as its failure comes with the show.
    return !IsFullScreen(format) || _State == State::Idle;
}

void SimulatedAdNetwork::Load(AdFormat, const std::string&, LoadDone done) {
    if (done) {
        // Runs before Load returns, so the caller must have everything its callback uses in place
        // beforehand.
        done(Mode() != AdsMode::None);
    }
}

void SimulatedAdNetwork::Show(AdFormat format, const std::string& placement, ShowDone done) {
    if (!IsFullScreen(format)) {
        Log::Warning("[Ad Network] A banner is shown with ShowBanner, not as a full screen.");
        format = AdFormat::Interstitial;
    }
    if (_State != State::Idle) {
        // The open advertisement keeps its own outcome; this one answers at once, but
        // never inside the call that asked.
        Log::Info("[Ad Network] An advertisement is already showing; \"" + placement +
                  "\" is not shown.");
        // None of the fields are touched on this path, so the placement and outcome reported stay
        // those of the advertisement already under way.
        StartSequence(Sequence::Of([done = std::move(done)]() -> Sequence {
            co_await NextFrame();
            if (done) {
                done(AdResult::Failed);
            }
        }));
        return;
    }
    _State = State::Pending;
    _Format = format;
    _LastPlacement = placement;
    _Done = std::move(done);
    // Mode and length are fixed here: a setting changed while this advertisement waits or runs
    // applies to the next one.
    _PlannedMode = Mode();
    _Length = Seconds();
    _CloseRequested = false;
    _HasOutcome = false;
}

void SimulatedAdNetwork::ShowBanner(const std::string& unitId, BannerEdge edge) {
    // Returns before the list is touched, so a banner already on screen stays there.
    if (Mode() == AdsMode::None || Mode() == AdsMode::Fail) {
        Log::Info("[Ad Network] No banner to show for \"" + unitId + "\".");
        return;
    }
    // Removing the unit first keeps one entry per unit and moves it to the end, where it decides
    // the edge. With A at the top and then B at the bottom, showing A again puts the banner back
    // at the top; hiding A then uncovers B.
    HideBanner(unitId);
    _Banners.emplace_back(unitId, edge);
    RefreshBanner();
}

void SimulatedAdNetwork::HideBanner(const std::string& unitId) {
    std::erase_if(_Banners, [&](const auto& banner) { return banner.first == unitId; });
    RefreshBanner();
}

void SimulatedAdNetwork::Close() {
    // A close that comes before the overlay is open is ignored.
    if (_State == State::Open) {
        _CloseRequested = true;
    }
}

// ---------------------------------------------------------------------------
// The frame: open what was asked for, run the countdown, close
// ---------------------------------------------------------------------------

void SimulatedAdNetwork::Update() {
    if (_State == State::Pending) {
        Open();
        return;
    }
    // Keeps an advertisement on screen past the frame it opened in, even in skip mode or with a
    // length of 0.
    if (_State != State::Open || engine().time().frameCount <= _OpenedFrame) {
        return;
    }
    // Must be the unscaled clock: the scaled one stands still while the advertisement is open.
    const double elapsed = engine().time().unscaledTime - _OpenedAt;
    // With a length of 5 s, an elapsed 4.99995 s counts as watched, since the slack of 0.0001 s
    // lifts it over 5.
    const bool watched = elapsed + kClockSlack >= _Length;
    if (_CloseRequested || _PlannedMode == AdsMode::Skip) {
        // A close request in the frame where the time has run out still finishes. Of 5 s, closing
        // at 3 s is a skip and closing at 5 s is not; skip mode gives a skip either way.
        Finish(watched && _PlannedMode != AdsMode::Skip ? AdResult::Finished : AdResult::Skipped);
        return;
    }
    if (watched) {
        Finish(AdResult::Finished);
        return;
    }
    if (AdOverlay* overlay = _Overlay.get()) {
        overlay->SetSecondsLeft(SecondsLeft());
    }
}

void SimulatedAdNetwork::Open() {
    if (_PlannedMode == AdsMode::Fail || _PlannedMode == AdsMode::None) {
        // The state is still Pending here, so Finish leaves overlay, clock and pause alone and
        // just answers the caller.
        Finish(AdResult::Failed);
        return;
    }
    _State = State::Open;
    ++_Opened;
    _OpenedAt = engine().time().unscaledTime;
    _OpenedFrame = engine().time().frameCount;
    if (AdOverlay* overlay = _Overlay.get()) {
        overlay->ShowFullScreen(_Format, _LastPlacement);
        overlay->SetSecondsLeft(_Length);
    }
    // The old scale has to be saved before the clock is stopped, or closing would bring back 0.
    _ClockBefore = engine().time().timeScale;
    engine().time().timeScale = 0.0f;
    _StoppedClock = true;
    engine().SendApplicationPause(true);
}

// The order matters. The callback is taken out and the state set to Idle before it is called, so
// it may ask for another show without being refused or having its own callback cleared. The
// overlay is gone and the clock restored by then, while the app is resumed only afterwards, so a
// reward is handled before the game hears of the resume.
void SimulatedAdNetwork::Finish(AdResult result) {
    const bool wasOpen = _State == State::Open;
    ShowDone done = std::move(_Done);
    _Done = nullptr;
    _State = State::Idle;
    _CloseRequested = false;
    _HasOutcome = true;
    _LastResult = result;
    if (wasOpen) {
        if (AdOverlay* overlay = _Overlay.get()) {
            overlay->HideFullScreen();
        }
        // Someone who set the clock while the advertisement covered the game keeps it.
        if (_StoppedClock && engine().time().timeScale == 0.0f) {
            engine().time().timeScale = _ClockBefore;
        }
        _StoppedClock = false;
    }
    if (done) {
        done(result);
    }
    if (wasOpen) {
        engine().SendApplicationPause(false);
    }
}

void SimulatedAdNetwork::OnDestroy() {
    // A request still waiting is dropped without an answer, so callers cannot count on hearing
    // back.
    _Done = nullptr;
    // A newer network may already be in the cache, and it must stay there.
    if (Known().get() == this) {
        Known().reset();
    }
}

// ---------------------------------------------------------------------------
// 4. State
// ---------------------------------------------------------------------------

float SimulatedAdNetwork::SecondsLeft() const {
    if (_State == State::Pending) {
        return _Length;
    }
    if (_State != State::Open) {
        return 0.0f;
    }
    const double left = _Length - (engine().time().unscaledTime - _OpenedAt);
    // The last frame can run past the end: 5 s less 5.01 s elapsed would be -0.01, and is reported
    // as 0.
    return static_cast<float>(std::max(0.0, left));
}

BannerEdge SimulatedAdNetwork::bannerEdge() const {
    // The default matches the initial _BannerDrawnEdge, so an empty list does not look like a
    // change to RefreshBanner.
    return _Banners.empty() ? BannerEdge::Bottom : _Banners.back().second;
}

std::string SimulatedAdNetwork::lastOutcome() const {
    // The state comes before the stored result, so a new request hides the previous outcome at
    // once.
    if (_State != State::Idle) {
        return "showing";
    }
    if (!_HasOutcome) {
        return "";
    }
    switch (_LastResult) {
        case AdResult::Finished:
            return "finished";
        case AdResult::Skipped:
            return "skipped";
        case AdResult::Failed:
            return "failed";
    }
    return "";
}

void SimulatedAdNetwork::RefreshBanner() {
    const bool shown = !_Banners.empty();
    const BannerEdge edge = bannerEdge();
    // Redraws only on a change of visibility or edge; a second unit at the same edge leaves the
    // overlay as it is.
    if (shown == _BannerDrawn && edge == _BannerDrawnEdge) {
        return;
    }
    _BannerDrawn = shown;
    _BannerDrawnEdge = edge;
    AdOverlay* overlay = _Overlay.get();
    if (!overlay) {
        return;
    }
    if (shown) {
        overlay->ShowBanner(edge);
    } else {
        overlay->HideBanner();
    }
}
