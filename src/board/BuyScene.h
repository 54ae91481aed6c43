// BuyScene: the buying side of the merge scene — the unlock popup that greets a new car
// level, under the scene's panel canvas. The main buy button itself is drawn by the HUD
// and handled by GameManager.
#pragma once

class Engine;
class Transform;

class BuyScene {
public:
    static void Build(Engine& engine, Transform& canvas);
};
