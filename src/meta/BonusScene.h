// BonusScene: the bonus car and the lucky wheel of the merge scene — their managers,
// panels and the bonus car on the board, joined to the HUD's buttons and random offer —
// and what the dump shows of them.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "base/Math.h"

class Engine;
class Transform;
class UIGameManager;

class BonusScene {
public:
    // Where the bonus car waits on the board (world units).
    static constexpr float CarX = 3.9f;
    static constexpr float CarY = 0.7f;

    static void Build(Engine& engine, Transform& boardRoot, Transform& canvas, UIGameManager* hud);

    // The screen point (reference pixels) of the bonus car and whether it is shown now;
    // false when the scene has none.
    static bool BonusCarScreenPoint(Vec2& out, bool& shown);

    // Dump sections "bonus" and "wheel" (null without the managers).
    static nlohmann::json BonusDump();
    static nlohmann::json WheelDump();
};
