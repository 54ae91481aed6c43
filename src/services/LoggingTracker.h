// LoggingTracker: the tracker used where the native one is not available. Each event is
// written to the log instead of being sent, and the events of the run are kept, by name,
// for the headless dump and the tests (one tally per name, so a long run stays small).
#pragma once

#include <map>
#include <string>

#include "platform/IAnalyticsTracker.h"

class LoggingTracker : public IAnalyticsTracker {
public:
    struct Tally {
        int times = 0;  // how many times it was recorded
        int count = 0;  // the sum of the counts it was recorded with
    };

    using IAnalyticsTracker::RecordEvent;
    // A plain event is one of count 1, so no form of recording is lost on the way.
    void RecordEvent(const std::string& key) override;
    void RecordEvent(const std::string& key, int count) override;
    void RecordEvent(const std::string& key, const Segmentation& segmentation, int count) override;
    void StartEvent(const std::string& key) override;
    void EndEvent(const std::string& key) override;

    const std::map<std::string, Tally>& events() const { return _Events; }
    int TimesRecorded(const std::string& key) const;
    void Clear() { _Events.clear(); }

private:
    void Keep(const std::string& key, int count);

    std::map<std::string, Tally> _Events;
};
