/*
 * Reads the advertising and analytics state into JSON without changing it. Both functions start
 * from a complete default answer and fill in what they find, so a reader gets valid JSON even
 * without an engine, a network or the logging tracker.
 */
#include "services/ServicesDump.h"

#include "services/LoggingTracker.h"
#include "services/SimulatedAdNetwork.h"
#include "services/VivoruDirer.h"

nlohmann::json AdsDump() {
    nlohmann::json out = {
        {"mode", SimulatedAdNetwork::ModeName(SimulatedAdNetwork::Mode())},
        {"seconds", SimulatedAdNetwork::Seconds()},
        {"overlay", false},
        {"overlayFormat", nullptr},
        {"secondsLeft", 0.0},
        {"banner", false},
        {"bannerEdge", nullptr},
        {"lastPlacement", nullptr},
        {"lastFormat", nullptr},
        {"lastOutcome", nullptr},
        {"shown", 0},
    };
    // Find, unlike Current, creates nothing, so taking a dump does not add a network object to the
    // game.
    const SimulatedAdNetwork* network = SimulatedAdNetwork::Find();
    if (!network) {
        return out;
    }
    if (network->IsOverlayOpen()) {
        out["overlay"] = true;
        out["overlayFormat"] = SimulatedAdNetwork::FormatName(network->currentFormat());
        out["secondsLeft"] = network->SecondsLeft();
    }
    if (network->IsBannerShown()) {
        out["banner"] = true;
        out["bannerEdge"] = SimulatedAdNetwork::EdgeName(network->bannerEdge());
    }
    // A show still waiting to open already reports "showing" here, while "overlay" is false.
    const std::string outcome = network->lastOutcome();
    if (!outcome.empty()) {
        out["lastPlacement"] = network->lastPlacement();
        out["lastFormat"] = SimulatedAdNetwork::FormatName(network->lastFormat());
        out["lastOutcome"] = outcome;
    }
    // Failed shows never open, so "lastOutcome" can be "failed" with "shown" at 0.
    out["shown"] = network->opened();
    return out;
}

nlohmann::json EventsDump() {
    nlohmann::json out = nlohmann::json::object();
    // The pointer form of the cast gives null for another kind of tracker instead of throwing.
    auto* tracker = dynamic_cast<const LoggingTracker*>(&VivoruDirer::GetTavroTrace());
    if (!tracker) {
        return out;
    }
    for (const auto& [name, tally] : tracker->events()) {
        out[name] = tally.count;
    }
    return out;
}
