/*
 * Each form of recording ends in Keep, which updates the tally for its name, while starting or
 * ending an event writes a log line and leaves the tallies alone.
 */
#include "services/LoggingTracker.h"

#include "base/Log.h"

void LoggingTracker::RecordEvent(const std::string& key) {
    RecordEvent(key, 1);
}

void LoggingTracker::RecordEvent(const std::string& key, int count) {
    Log::Info("RecordEvent[ key:" + key + " count:" + std::to_string(count) + "]");
    Keep(key, count);
}

void LoggingTracker::RecordEvent(const std::string& key, const Segmentation&, int count) {
    Log::Info("RecordEvent From Editor");
    Keep(key, count);
}

void LoggingTracker::StartEvent(const std::string& key) {
    Log::Info("StartEvent" + key);
}

void LoggingTracker::EndEvent(const std::string& key) {
    Log::Info("EndEvent" + key);
}

int LoggingTracker::TimesRecorded(const std::string& key) const {
    auto found = _Events.find(key);
    return found == _Events.end() ? 0 : found->second.times;
}

// The first use of a key creates a zeroed tally. A key recorded with count 3 and then plainly ends
// at times 2, count 4.
void LoggingTracker::Keep(const std::string& key, int count) {
    Tally& tally = _Events[key];
    tally.times += 1;
    tally.count += count;
}
