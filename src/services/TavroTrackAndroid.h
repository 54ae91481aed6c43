// TavroTrackAndroid: the native tracker of the Android app. Every operation is a call of
// the Java class "com.tavro.track.TavroTrack"; while that object is missing (no bridge,
// or it failed to start) every call quietly does nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/IAnalyticsTracker.h"
#include "services/IJavaObject.h"

class TavroTrackAndroid : public IAnalyticsTracker {
public:
    static constexpr const char* JavaClass = "com.tavro.track.TavroTrack";

    explicit TavroTrackAndroid(IJavaObject::Factory factory);

    using IAnalyticsTracker::RecordEvent;
    void Init(const TraceParam& param) override;
    void RecordEvent(const std::string& key) override;
    void RecordEvent(const std::string& key, int count) override;
    void RecordEvent(const std::string& key, const Segmentation& segmentation, int count) override;
    void StartEvent(const std::string& key) override;
    void EndEvent(const std::string& key) override;
    void EndEvent(const std::string& key, const Segmentation& segmentation, int count,
                  double sum) override;

    bool IsInitialized();
    bool HasJavaObject() const { return _tracker != nullptr; }

    // Every entry as key=value; in the given order.
    static std::string SegmentationText(const Segmentation& segmentation);

private:
    void Call(const std::string& method, const std::vector<IJavaObject::Argument>& arguments);

    IJavaObject::Factory _Factory;
    std::unique_ptr<IJavaObject> _tracker;
    std::string _stringBuilder;
};
