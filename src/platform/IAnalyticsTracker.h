// IAnalyticsTracker: the tracker that carries usage events to our analytics server. On a
// phone it is the app's native tracker; elsewhere a logging tracker takes its place. The
// game reaches it only through the analytics facade (VivoruDirer).
//
// The forms the server does not take by default (sums, durations, cancelling) warn once
// per call that they were ignored; a tracker that supports them overrides them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"

// Extra fields of an event, in the order they were given.
using Segmentation = std::vector<std::pair<std::string, std::string>>;

// The facade's settings, as a tracker needs them to start.
struct TraceParam {
    std::string _appkey;
    std::string _secretSalt;
    std::string _starRatingMessage;
    std::string _port;
    bool _debug = false;
    bool _viewTrack = false;
    bool _requiresConsent = false;
    bool _isTestDevice = false;
    bool _sendPush = false;
    bool _doNotShowAlertForNotifications = false;
    bool _applyZeroIDFAFix = true;
    bool _manualSessionHandling = true;
    bool _alwaysUsePOST = true;
    bool _enableAppleWatch = false;
    bool _enableAttribution = false;
    bool _starRatingDisableAskingForEachAppVersion = true;
    int _updateSessionPeriod = 60;
    int _eventSendThreshold = 5;
    int _storeRequestsLimit = 500;
    int _crashLogLimit = 5;
    int _starRatingSessionCount = 5;
};

class IAnalyticsTracker {
public:
    static constexpr const char* NotImplemented =
        "Not Implement!!! Ignore it, if you are in editor";

    // The app came to the front, went to the back, or the facade is going away.
    std::function<void()> OnStart;
    std::function<void()> OnStop;
    std::function<void()> OnDestroy;

    virtual ~IAnalyticsTracker() = default;

    virtual void Init(const TraceParam& /*param*/) {}
    virtual void RecordEvent(const std::string& /*key*/) { Log::Warning(NotImplemented); }
    virtual void RecordEvent(const std::string& key, int count) = 0;
    virtual void RecordEvent(const std::string& /*key*/, double /*sum*/) {
        Log::Warning(NotImplemented);
    }
    virtual void RecordEventDuration(const std::string& /*key*/, int /*duration*/) {
        Log::Warning(NotImplemented);
    }
    virtual void RecordEvent(const std::string& /*key*/, int /*count*/, double /*sum*/) {
        Log::Warning(NotImplemented);
    }
    virtual void RecordEvent(const std::string& /*key*/, const Segmentation& /*segmentation*/) {
        Log::Warning(NotImplemented);
    }
    virtual void RecordEvent(const std::string& key, const Segmentation& segmentation,
                             int count) = 0;
    virtual void RecordEvent(const std::string& /*key*/, const Segmentation& /*segmentation*/,
                             int /*count*/, double /*sum*/) {
        Log::Warning(NotImplemented);
    }
    virtual void RecordEvent(const std::string& /*key*/, const Segmentation& /*segmentation*/,
                             int /*count*/, double /*sum*/, double /*duration*/) {
        Log::Warning(NotImplemented);
    }
    virtual void StartEvent(const std::string& /*key*/) {}
    virtual void EndEvent(const std::string& /*key*/) {}
    virtual void EndEvent(const std::string& /*key*/, const Segmentation& /*segmentation*/,
                          int /*count*/, double /*sum*/) {}
    virtual void CancelEvent(const std::string& /*key*/) { Log::Warning(NotImplemented); }
};
