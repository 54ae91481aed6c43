/*
 * Drives the analytics tracker of the Android app through a Java object made by a factory. Nothing
 * reaches Java until Init has created that object and run its setup calls. From then on the
 * recording methods and the lifecycle hooks pass through Call, which drops the request when the
 * object is missing. Init may run again after OnDestroy has released the object, since the factory
 * is kept.
 */
#include "services/TavroTrackAndroid.h"

#include "base/Log.h"

TavroTrackAndroid::TavroTrackAndroid(IJavaObject::Factory factory) : _Factory(std::move(factory)) {}

// Uses five settings of TraceParam: debug flag, server address, salt, key and the POST switch. The
// others have no effect here.
void TavroTrackAndroid::Init(const TraceParam& param) {
    _tracker = _Factory ? _Factory(JavaClass) : nullptr;
    Log::Info(std::string("_tracker ") + (_tracker ? "true" : "false"));
    if (!_tracker) {
        return;
    }
    // The order matters to the Java side: logging and server first, then the key.
    std::vector<std::pair<std::string, std::vector<IJavaObject::Argument>>> steps;
    steps.push_back({"enableCrashReporting", {}});
    steps.push_back({"setLoggingEnabled", {param._debug}});
    // An empty server address or salt skips its call, leaving that feature of the Java object as
    // it was.
    if (!param._port.empty()) {
        steps.push_back({"setServerURL", {param._port}});
    }
    if (!param._secretSalt.empty()) {
        steps.push_back({"enableParameterTamperingProtection", {param._secretSalt}});
    }
    steps.push_back({"init", {param._appkey}});
    steps.push_back({"setHttpPostForced", {param._alwaysUsePOST}});
    steps.push_back({"checkLocation", {}});
    for (const auto& [method, arguments] : steps) {
        if (!_tracker->Call(method, arguments)) {
            Log::Error("[Analytics] The native tracker failed at " + method +
                       "; events are not sent.");
            // One failed step gives up the whole object, so a half-configured tracker never
            // receives events. The hooks below are then not set by this run.
            _tracker.reset();
            return;
        }
    }
    // The hooks are set only after every step succeeded. They capture this, so the tracker must
    // stay at its address while they can be called.
    OnStart = [this] { Call("start", {}); };
    OnStop = [this] { Call("stop", {}); };
    // OnStart and OnStop stay set after this, but Call then finds no object and does nothing.
    OnDestroy = [this] { _tracker.reset(); };
}

void TavroTrackAndroid::RecordEvent(const std::string& key) {
    Call("recordEvent", {key, 1});
}

void TavroTrackAndroid::RecordEvent(const std::string& key, int count) {
    Call("recordEvent", {key, count});
}

void TavroTrackAndroid::RecordEvent(const std::string& key, const Segmentation& segmentation,
                                    int count) {
    _stringBuilder = SegmentationText(segmentation);
    Call("recordEvent", {key, _stringBuilder, count});
}

void TavroTrackAndroid::StartEvent(const std::string& key) {
    Call("startEvent", {key});
}

void TavroTrackAndroid::EndEvent(const std::string& key) {
    Call("endEvent", {key});
}

void TavroTrackAndroid::EndEvent(const std::string& key, const Segmentation& segmentation,
                                 int count, double sum) {
    _stringBuilder = SegmentationText(segmentation);
    Call("endEvent", {key, _stringBuilder, count, sum});
}

bool TavroTrackAndroid::IsInitialized() {
    bool initialized = false;
    // True needs three things: an object, a call that succeeded and a positive answer from Java.
    return _tracker && _tracker->CallBool("isInitialized", initialized) && initialized;
}

// Each pair ends with a semicolon, the last one too: car=red and lv=3 give "car=red;lv=3;". No
// pairs give an empty text.
std::string TavroTrackAndroid::SegmentationText(const Segmentation& segmentation) {
    std::string text;
    for (const auto& [key, value] : segmentation) {
        text += key + "=" + value + ";";
    }
    return text;
}

void TavroTrackAndroid::Call(const std::string& method,
                             const std::vector<IJavaObject::Argument>& arguments) {
    if (_tracker) {
        // The result is ignored: after Init, a failed call loses that one event and keeps the
        // object.
        _tracker->Call(method, arguments);
    }
}
