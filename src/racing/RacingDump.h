// RacingDump: the race as the headless dump shows it (section "racing"); null outside the
// race. The state is a lower-case word: ready, playing, success or failure.
#pragma once

#include <nlohmann/json.hpp>

class RacingDump {
public:
    static nlohmann::json Dump();
};
