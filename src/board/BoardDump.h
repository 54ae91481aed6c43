// BoardDump: the board's part of the headless dump — every cell with its item (kind,
// level, busy, running), the three touch gates, the track (running cars with their
// levels, slots used and available), the open dialog and the shown message.
#pragma once

#include <nlohmann/json.hpp>

class BoardDump {
public:
    // Null when no board is loaded.
    static nlohmann::json Dump();
};
