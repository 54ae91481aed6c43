// VivoruDirer: the analytics facade. Game code records usage events through its static
// operations; each goes to our analytics server through the tracker (the native one on a
// phone, a logging one elsewhere), its name goes to the general analytics SDK, and a few
// milestones go on to the attribution SDK. It also remembers when the game was installed
// and lets a unique event through only once per install.
//
// One facade lives for the whole run (persistent singleton: a copy in a later scene
// removes itself). Without a live facade nothing reaches the tracker: "not inited!".
//
// Stored: "PLAYER_INSTALL_TIME_NEW" (the install moment), "tavro" + key (1 once a unique
// event was recorded).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "platform/DateTime.h"
#include "platform/IAnalyticsTracker.h"
#include "services/IJavaObject.h"

class AttributionSdk;
class GeneralAnalyticsSdk;
struct AttributionDeepLink;

class VivoruDirer : public Singleton<VivoruDirer> {
public:
    static constexpr const char* InstallTimeKey = "PLAYER_INSTALL_TIME_NEW";
    static constexpr const char* UniquePrefix = "tavro";

    // Settings of the server, the tracker and the attribution SDK.
    std::string appkey_ios;
    std::string appkey_android;
    std::string tracePort = "https://track.lapyard.games";
    std::string secertSalt_ios = "lpyd7Kq2Vr9Xw4Mn6B";
    std::string secertSalt_android = "lpyd3Hs8Tc5Zy1Fj0D";
    std::string attributionApiKey = "LPYD4K7Q2V9X3M6B8N1C5Z0T7H2J4F6R";
    std::string rateMessage = "Would you rate the app?";
    int m_starRatingSessionCount = 5;
    bool m_starRatingDisableAskingForEachAppVersion = true;
    bool m_debug = false;
    bool m_viewTrack = false;
    bool m_requiresConsent = false;
    bool m_isTestDevice = false;
    bool m_sendPush = false;
    bool m_doNotShowAlertForNotifications = false;
    bool m_enableAppleWatch = false;
    bool m_enableAttribution = false;
    bool m_applyZeroIDFAFix = true;
    bool m_manualSessionHandling = true;
    bool m_alwaysUsePOST = true;
    int m_updateSessionPeriod = 60;
    int m_eventSendThreshold = 5;
    int m_storeRequestsLimit = 500;
    int m_crashLogLimit = 5;

    // Player levels 20 … 30: the milestone token of each level, and the seconds since
    // install the player must have played for it.
    static const std::map<int, std::string> eventStr;
    static const std::map<int, int> condition;

    VivoruDirer();

    // Recording. Unique events pass once per install.
    static void RecordEvent(const std::string& key, int count, bool isUnique);
    static void RecordEvent(const std::string& key, bool isUnique = false);
    static void RecordEvent(const std::string& key, const Segmentation& segmentation, int count,
                            bool isUnique);
    static void StartEvent(const std::string& key);
    static void EndEvent(const std::string& key);
    static void EndEvent(const std::string& key, const Segmentation& segmentation, int count,
                         double sum);
    // Records the level's milestone token once the player has played long enough since
    // install.
    static void RecordEventCheckPlayerLv(int playerLv);

    // The tracker, made on first use: the native one when a Java bridge was installed,
    // the logging one otherwise. It lasts for the whole process.
    static IAnalyticsTracker& GetTavroTrace();
    // Replaces the tracker (null: the next use makes one again).
    static void SetTavroTrace(std::unique_ptr<IAnalyticsTracker> tracker);
    // The Android build hands in its Java bridge here, before the facade is created.
    static void SetJavaBridge(IJavaObject::Factory factory);
    static GeneralAnalyticsSdk& generalAnalytics();
    static AttributionSdk& attribution();

    // The install moment, known once a facade has started.
    static bool HasInstallTime();
    static DateTime InstallTime();

    // Whether the event goes on to the attribution SDK: level milestones past 14, and the
    // tokens of the milestone table.
    static bool IsAttributionMilestone(const std::string& key);

    TraceParam MakeTraceParam() const;

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnSingletonDestroy() override;

private:
    static bool IsLive();
    // False when the unique event was already recorded; marks it otherwise.
    static bool PassUnique(const std::string& key);
    static void Forward(const std::string& key);
    void ConnectAttribution();
    void LoadInstallTime();
    static void LogDeepLink(const AttributionDeepLink& data);
};
