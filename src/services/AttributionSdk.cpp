#include "services/AttributionSdk.h"

#include "base/Log.h"

namespace {
// Milestones are few (one per level band), but a long run must not grow without end.
constexpr size_t kMaxTracked = 256;
}  // namespace

void AttributionSdk::Connect(const std::string& apiKey) {
    if (apiKey.empty()) {
        Log::Warning("[Attribution] No API key; milestones are not attributed.");
    }
    _Connected = true;
    ++_Connections;
}

void AttributionSdk::TrackEvent(const std::string& key) {
    if (_Tracked.size() >= kMaxTracked) {
        _Tracked.erase(_Tracked.begin());
    }
    _Tracked.push_back(key);
    Log::Info("[Attribution] " + key);
}

void AttributionSdk::DeliverDeepLink(const AttributionDeepLink& data) {
    if (_Handler) {
        _Handler(data);
    }
}

void AttributionSdk::Clear() {
    _Handler = nullptr;
    _Connected = false;
    _Connections = 0;
    _Tracked.clear();
}
