// HudDump: the dump's view of the heads-up display — the texts it shows now (coins on the
// board and in the coin hub, diamonds, coca, level, experience, profit per second, the
// challenge labels, the buy button's price), which hub is visible, the touch box's
// countdown, the interaction gate and whether a random offer is pending.
#pragma once

#include <nlohmann/json.hpp>

class HudDump {
public:
    // Null when no HUD is loaded.
    static nlohmann::json Dump();
};
