// TutorialScene: the tutorial of the merge scene — its manager, the pointing hand and the
// message board on a canvas of their own above the panels — and what the dump shows of it.
#pragma once

#include <nlohmann/json.hpp>

class Engine;

class TutorialScene {
public:
    // Above the HUD and the panels, below the game's messages.
    static constexpr int CanvasSortingOrder = 28;
    static constexpr float IdleSecondsBeforeHint = 15.0f;

    static void Build(Engine& engine);

    // Whether the scenes built from now on show idle hints (on unless turned off, as
    // scripted runs that start past the tutorial do).
    static void SetIdleHints(bool on);
    static bool IdleHints();

    // Dump section "tutorial" (null without the manager).
    static nlohmann::json Dump();
};
