// DialogDump: the dump's view of the panels and messages: the open panel (or none) and
// the message shown now (or none), plus the loading screen's state.
#pragma once

#include <nlohmann/json.hpp>

class DialogDump {
public:
    // {"dialog": name | null, "message": text | null, "loading": state | null}
    static nlohmann::json Dump();
};
