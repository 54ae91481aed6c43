// AttributionSdk: the install-attribution SDK that gets the game's milestone events and
// may report how the player came to install the game. It stands in for the outside SDK:
// it connects, keeps the milestones it was sent, and has deep-link data only when it is
// handed some (DeliverDeepLink).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the attribution network knows about the install, each field when present.
struct AttributionDeepLink {
    std::optional<bool> clickedLink;
    std::optional<bool> firstSession;
    std::optional<std::string> adNetwork;
    std::optional<std::string> campaignId;
    std::optional<std::string> advertisingId;
    std::optional<std::string> deepLink;
};

class AttributionSdk {
public:
    using DeepLinkHandler = std::function<void(const AttributionDeepLink&)>;

    void Connect(const std::string& apiKey);
    void SetDeepLinkHandler(DeepLinkHandler handler) { _Handler = std::move(handler); }
    void TrackEvent(const std::string& key);

    bool connected() const { return _Connected; }
    int connections() const { return _Connections; }
    const std::vector<std::string>& tracked() const { return _Tracked; }
    void DeliverDeepLink(const AttributionDeepLink& data);
    void Clear();

private:
    DeepLinkHandler _Handler;
    bool _Connected = false;
    int _Connections = 0;
    std::vector<std::string> _Tracked;
};
