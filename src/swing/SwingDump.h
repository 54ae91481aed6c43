// SwingDump: the dump's `swing` section — the state of the flight (select, ready,
// swinging, flying, cleared or dead), its height, metres (d), gems, reward, the anchor
// held and the anchors laid, and the open panels. Null outside the swing scenes.
#pragma once

#include <nlohmann/json.hpp>

class Engine;

class SwingDump {
public:
    static nlohmann::json Dump(Engine& engine);
};
