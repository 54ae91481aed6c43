// ZigzagDump: the zig-zag run for the headless dump, or null outside the challenge:
//   {"state": "ready"|"playing"|"paused"|"victory"|"gameover", "score", "target", "level",
//    "timeScale", "heading", "nextTurn" (distance along the heading to the middle of the
//    next turn piece, −1 when none), "car" {"x", "z", "yaw"} or null,
//    "payout" {"value", "unit"} (this run's win)}
#pragma once

#include <nlohmann/json.hpp>

class ZigzagDump {
public:
    static nlohmann::json Dump();
};
