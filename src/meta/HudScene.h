// HudScene: builds the heads-up display of the merge scene on its canvas — the header
// with the level hub (level ring and experience bar) and the coin hub in its place while
// a panel is open, the diamond and coca counters with their shop buttons, the coin
// balance and profit per second standing on the board, the column of panel buttons, the
// touch box, the challenge entry and the main buy button — and the UIGameManager that
// runs it.
//
// Layout (reference pixels of the 1080×1920 portrait screen): the header fills the top
// HeaderHeight px; right of the track stand the coin texts (in the world), the buy button
// and the speed-up and settings buttons; the other panel buttons, the touch box and the
// challenge entry sit in the strips left and right of the widest board, clear of the
// trash can at every board size.
#pragma once

class Engine;
class Transform;
class UIGameManager;

class HudScene {
public:
    static constexpr float HeaderHeight = 150.0f;
    static constexpr float ButtonSize = 150.0f;
    // The header's canvas: above the board scene's panel canvas (20), under its message
    // canvas (30).
    static constexpr int HeaderSortingOrder = 25;

    // `canvas` is the interface canvas of the HUD (drawn under the panels); the header gets
    // a canvas of its own.
    static UIGameManager* Build(Engine& engine, Transform& canvas);
};
