/*
 * Routes usage events to a tracker, a general analytics SDK and an attribution SDK, and keeps the
 * install moment that the timed milestones are measured from. Recording first checks for a live
 * facade, then the stored mark of a unique event, then sends to the tracker and forwards milestone
 * keys. The facade's lifecycle initialises the tracker on awake, connects attribution and loads
 * the install moment on start, and passes pause and resume to the tracker's hooks. The tracker and
 * SDK objects live in one process-wide state that outlasts a facade.
 */
#include "services/VivoruDirer.h"

#include <charconv>

#include "base/Log.h"
#include "engine/Engine.h"
#include "foundation/PlayerData.h"
#include "platform/IClock.h"
#include "platform/IPreferenceStore.h"
#include "services/AttributionSdk.h"
#include "services/GeneralAnalyticsSdk.h"
#include "services/LoggingTracker.h"
#include "services/TavroTrackAndroid.h"

namespace {

// The tracker, the SDK stand-ins and the install moment belong to the process, as the
// SDKs they stand for do: a new session finds them as the last one left them.
struct AnalyticsState {
    std::unique_ptr<IAnalyticsTracker> tracker;
    IJavaObject::Factory javaBridge;
    GeneralAnalyticsSdk general;
    AttributionSdk attribution;
    bool hasInstallTime = false;
    DateTime installTime;
};

// Built on first use, so static calls work before a facade exists and do not depend on the order
// in which globals are initialised.
AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

// Inclusive: 15 is forwarded, 14 is not.
constexpr int kFirstForwardedLevel = 15;

// After an erase the search goes on at the same position, so neighbouring copies go too:
// "Level_Level_20" becomes "20". The part must not be empty, or the search would match in place
// forever.
std::string RemoveAll(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

// Whether `text` is exactly a whole number of at least kFirstForwardedLevel. A key that
// holds anything else is no level milestone.
bool IsLevelPastFourteen(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [stop, error] = std::from_chars(begin, end, value);
    // The number has to fill the whole text: "20" passes, while "20b", " 20" and "+20" do not. A
    // number too large for int comes back as an error and is refused as well.
    return error == std::errc() && stop == end && !text.empty() && value >= kFirstForwardedLevel;
}

void SaveRefused(const PreferenceStoreError& e, const std::string& what) {
    Log::Error(std::string("[Analytics] ") + e.what() + " (" + what + ")");
}

}  // namespace

// Has the same levels as the condition table. RecordEventCheckPlayerLv needs a level in both, so
// add or remove them together. IsAttributionMilestone also searches keys for these tokens, so a
// new token is forwarded without further changes.
const std::map<int, std::string> VivoruDirer::eventStr = {
    {20, "lapyardMilest20"}, {21, "lapyardMilest21"}, {22, "lapyardMilest22"},
    {23, "lapyardMilest23"}, {24, "lapyardMilest24"}, {25, "lapyardMilest25"},
    {26, "lapyardMilest26"}, {27, "lapyardMilest27"}, {28, "lapyardMilest28"},
    {29, "lapyardMilest29"}, {30, "lapyardMilest30"},
};

// Seconds since install: 14400 is 4 hours for level 20, and 43200 is 12 hours for level 30. Levels
// 23 and 24 share 7 hours, levels 28 and 29 share 11.
const std::map<int, int> VivoruDirer::condition = {
    {20, 14400}, {21, 18000}, {22, 21600}, {23, 25200}, {24, 25200}, {25, 28800},
    {26, 32400}, {27, 36000}, {28, 39600}, {29, 39600}, {30, 43200},
};

VivoruDirer::VivoruDirer() {
    _IsPersistent = true;
}

// ---------------------------------------------------------------------------
// Recording
// ---------------------------------------------------------------------------

void VivoruDirer::RecordEvent(const std::string& key, int count, bool isUnique) {
    // Comes before the checks, so the general SDK also hears repeats of a unique event and events
    // recorded without a live facade.
    generalAnalytics().LogEvent(key);
    // IsLive is tested first on purpose: PassUnique writes the mark, and an event dropped for want
    // of a facade must not use up its single chance.
    if (!IsLive() || (isUnique && !PassUnique(key))) {
        return;
    }
    GetTavroTrace().RecordEvent(key, count);
    Forward(key);
}

// A count needs the three-argument form. With two arguments a number would convert to isUnique, so
// passing 3 would mean a unique event.
void VivoruDirer::RecordEvent(const std::string& key, bool isUnique) {
    generalAnalytics().LogEvent(key);
    if (!IsLive() || (isUnique && !PassUnique(key))) {
        return;
    }
    GetTavroTrace().RecordEvent(key);
    Forward(key);
}

void VivoruDirer::RecordEvent(const std::string& key, const Segmentation& segmentation, int count,
                              bool isUnique) {
    if (!IsLive() || (isUnique && !PassUnique(key))) {
        return;
    }
    GetTavroTrace().RecordEvent(key, segmentation, count);
    // Only the key is forwarded; the segmentation and the count stay with the tracker.
    Forward(key);
}

void VivoruDirer::StartEvent(const std::string& key) {
    if (IsLive()) {
        GetTavroTrace().StartEvent(key);
    }
}

void VivoruDirer::EndEvent(const std::string& key) {
    if (IsLive()) {
        GetTavroTrace().EndEvent(key);
    }
}

void VivoruDirer::EndEvent(const std::string& key, const Segmentation& segmentation, int count,
                           double sum) {
    if (IsLive()) {
        GetTavroTrace().EndEvent(key, segmentation, count, sum);
    }
}

// Levels outside the tables are ignored. The time compared is wall-clock time since install, so
// hours with the game closed count too. At level 20, 14399 seconds record nothing and 14400 record
// the token.
void VivoruDirer::RecordEventCheckPlayerLv(int playerLv) {
    auto token = eventStr.find(playerLv);
    auto seconds = condition.find(playerLv);
    if (token == eventStr.end() || seconds == condition.end()) {
        return;
    }
    Engine* engine = Engine::Current();
    // Before the install moment is known, the time played cannot be told.
    if (!HasInstallTime() || !engine || !engine->HasClock()) {
        return;
    }
    if (engine->clock().UtcNow().SecondsSince(InstallTime()) >= seconds->second) {
        // Not marked unique, so each call past the threshold records the token again. A caller
        // that wants it once must call once.
        RecordEvent(token->second, 1, false);
    }
}

bool VivoruDirer::IsLive() {
    if (Instance()) {
        return true;
    }
    Log::Error("not inited!");
    return false;
}

// Testing and marking happen in one step, so call it only when the event is about to be sent: a
// second call with the same key returns false once the mark is stored.
bool VivoruDirer::PassUnique(const std::string& key) {
    IPreferenceStore* store = PlayerData::Store();
    if (!store) {
        // With no store there is nowhere to keep the mark, so the event passes every time.
        return true;
    }
    const std::string stored = UniquePrefix + key;
    if (store->GetInt(stored, 0) != 0) {
        return false;
    }
    // A refused write must not cost the event itself; at worst it is sent again later.
    try {
        store->SetInt(stored, 1);
    } catch (const PreferenceStoreError& e) {
        SaveRefused(e, stored);
    }
    return true;
}

// A key qualifies by containing a level marker or a milestone token, but each marker it contains
// must also leave a bare number of 15 or more once removed. "PlayerLv15" and "Level_20" pass;
// "Level_14" and "Level_20_Win" do not. A bare token such as "lapyardMilest20" has no marker and
// passes directly.
bool VivoruDirer::IsAttributionMilestone(const std::string& key) {
    const bool playerLevel = key.find("PlayerLv") != std::string::npos;
    const bool carLevel = key.find("Level_") != std::string::npos;
    bool token = false;
    for (const auto& [level, text] : eventStr) {
        token = token || key.find(text) != std::string::npos;
    }
    if (!playerLevel && !carLevel && !token) {
        return false;
    }
    if (carLevel && !IsLevelPastFourteen(RemoveAll(key, "Level_"))) {
        return false;
    }
    if (playerLevel && !IsLevelPastFourteen(RemoveAll(key, "PlayerLv"))) {
        return false;
    }
    return true;
}

void VivoruDirer::Forward(const std::string& key) {
    if (IsAttributionMilestone(key)) {
        attribution().TrackEvent(key);
    }
}

// ---------------------------------------------------------------------------
// The tracker and the SDKs
// ---------------------------------------------------------------------------

IAnalyticsTracker& VivoruDirer::GetTavroTrace() {
    // The choice is made once. A Java bridge set after the first use has no effect until
    // SetTavroTrace clears the tracker.
    AnalyticsState& state = State();
    if (!state.tracker) {
        if (state.javaBridge) {
            state.tracker = std::make_unique<TavroTrackAndroid>(state.javaBridge);
        } else {
            state.tracker = std::make_unique<LoggingTracker>();
        }
    }
    return *state.tracker;
}

void VivoruDirer::SetTavroTrace(std::unique_ptr<IAnalyticsTracker> tracker) {
    // A tracker put in after the facade's awake is not initialised here, because Init is called
    // only from OnSingletonAwake.
    State().tracker = std::move(tracker);
}

void VivoruDirer::SetJavaBridge(IJavaObject::Factory factory) {
    State().javaBridge = std::move(factory);
}

GeneralAnalyticsSdk& VivoruDirer::generalAnalytics() {
    return State().general;
}

AttributionSdk& VivoruDirer::attribution() {
    return State().attribution;
}

bool VivoruDirer::HasInstallTime() {
    return State().hasInstallTime;
}

DateTime VivoruDirer::InstallTime() {
    return State().installTime;
}

// Copies the settings as they are now. The tracker receives them once per facade, during awake, so
// a later change to these fields does not reach it.
TraceParam VivoruDirer::MakeTraceParam() const {
    TraceParam p;
    p._appkey = appkey_android;
    p._secretSalt = secertSalt_android;
    p._starRatingMessage = rateMessage;
    p._port = tracePort;
    p._debug = m_debug;
    p._viewTrack = m_viewTrack;
    p._requiresConsent = m_requiresConsent;
    p._isTestDevice = m_isTestDevice;
    p._sendPush = m_sendPush;
    p._doNotShowAlertForNotifications = m_doNotShowAlertForNotifications;
    p._applyZeroIDFAFix = m_applyZeroIDFAFix;
    p._manualSessionHandling = m_manualSessionHandling;
    p._alwaysUsePOST = m_alwaysUsePOST;
    p._enableAppleWatch = m_enableAppleWatch;
    p._enableAttribution = m_enableAttribution;
    p._starRatingDisableAskingForEachAppVersion = m_starRatingDisableAskingForEachAppVersion;
    p._updateSessionPeriod = m_updateSessionPeriod;
    p._eventSendThreshold = m_eventSendThreshold;
    p._storeRequestsLimit = m_storeRequestsLimit;
    p._crashLogLimit = m_crashLogLimit;
    p._starRatingSessionCount = m_starRatingSessionCount;
    return p;
}

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

void VivoruDirer::OnSingletonAwake() {
    // Must come before Start, because a tracker may set its hooks in Init, as the native one does,
    // and Start calls OnStart.
    GetTavroTrace().Init(MakeTraceParam());
}

void VivoruDirer::Start() {
    // The key is read at each connection, here and on every resume, so unlike the tracker settings
    // a changed key is used at the next one.
    ConnectAttribution();
    attribution().SetDeepLinkHandler(LogDeepLink);
    LoadInstallTime();
    // The session begins with the app, not only when it comes back from the background.
    if (IAnalyticsTracker& tracker = GetTavroTrace(); tracker.OnStart) {
        tracker.OnStart();
    }
}

void VivoruDirer::OnApplicationPause(bool paused) {
    // A hook may be unset, for instance when the native tracker failed to initialise, so each is
    // tested before the call.
    IAnalyticsTracker& tracker = GetTavroTrace();
    if (paused) {
        if (tracker.OnStop) {
            tracker.OnStop();
        }
        return;
    }
    ConnectAttribution();
    if (tracker.OnStart) {
        tracker.OnStart();
    }
}

void VivoruDirer::OnSingletonDestroy() {
    // The tracker object itself stays in the process-wide state; the next facade calls Init on it
    // again.
    if (IAnalyticsTracker& tracker = GetTavroTrace(); tracker.OnDestroy) {
        tracker.OnDestroy();
    }
}

void VivoruDirer::ConnectAttribution() {
    attribution().Connect(attributionApiKey);
}

// Uses the stored moment if it can be read. Otherwise the present becomes the install moment and
// is written back, which restarts the milestone times.
void VivoruDirer::LoadInstallTime() {
    IPreferenceStore* store = PlayerData::Store();
    // Returns without touching the state, so a moment learnt by an earlier facade in this process
    // stays known.
    if (!store || !engine().HasClock()) {
        Log::Warning("[Analytics] No save or clock: the install time is not known.");
        return;
    }
    AnalyticsState& state = State();
    if (store->HasKey(InstallTimeKey)) {
        DateTime stored;
        if (DateTime::TryParse(store->GetString(InstallTimeKey), stored)) {
            state.installTime = stored;
            state.hasInstallTime = true;
            return;
        }
        Log::Warning("[Analytics] The stored install time is unreadable; it starts again now.");
    }
    state.installTime = engine().clock().UtcNow();
    // Set before the write, so a refused save still leaves the moment usable for this run. If
    // nothing was stored, the next run starts counting afresh.
    state.hasInstallTime = true;
    try {
        store->SetString(InstallTimeKey, state.installTime.ToText());
        // Asks the store to commit now rather than at some later save, as a lost moment would
        // reset the time since install.
        store->Checkpoint();
    } catch (const PreferenceStoreError& e) {
        SaveRefused(e, InstallTimeKey);
    }
}

void VivoruDirer::LogDeepLink(const AttributionDeepLink& data) {
    auto flag = [](bool value) { return value ? "true" : "false"; };
    // Each field is optional and logged only when present, so a reported false differs in the log
    // from a value that was not delivered.
    if (data.clickedLink) {
        Log::Info(std::string("[Attribution] Clicked an attribution link: ") +
                  flag(*data.clickedLink));
    }
    if (data.firstSession) {
        Log::Info(std::string("[Attribution] First session: ") + flag(*data.firstSession));
    }
    if (data.adNetwork) {
        Log::Info("[Attribution] Ad network: " + *data.adNetwork);
    }
    if (data.campaignId) {
        Log::Info("[Attribution] Campaign id: " + *data.campaignId);
    }
    if (data.advertisingId) {
        Log::Info("[Attribution] Advertising id: " + *data.advertisingId);
    }
    if (data.deepLink) {
        Log::Info("[Attribution] Deferred deep link: " + *data.deepLink);
    }
}
