// MissionScene: adds the missions to the merge scene (the row and reward-slot pools, the
// mission manager and its panel, opened by the HUD's missions button) and reports the
// panel for the headless dump.
#pragma once

#include <nlohmann/json.hpp>

class Engine;
class Transform;
class UIGameManager;

class MissionScene {
public:
    static void Build(Engine& engine, Transform& boardRoot, Transform& canvas, UIGameManager* hud);
    // {"open", "daily": [rows], "normal": [rows]}, each row shown
    // {"description", "progress" ("0/5"), "fill", "icon", "rewards": [{"icon", "value"}]};
    // null without the panel.
    static nlohmann::json Dump();
};
