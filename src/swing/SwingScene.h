// SwingScene: builds the swing challenge's two scenes — the flight "1_GameScene" (a column
// of anchors under an orthographic camera, the vehicle, and the interface panels) and the
// look shop "2_PlayerSelectScene" — with the designer values of data/SwingData.json
// (the end trigger's height is in world units: 4 units make a metre).
#pragma once

class Engine;
class Scene;
class TutorialCanvas;

class SwingScene {
public:
    static constexpr const char* kName = "1_GameScene";
    static constexpr const char* kPlayerSelectName = "2_PlayerSelectScene";

    static void Register(Engine& engine);
    static void Build(Engine& engine, Scene& scene);
    static void BuildPlayerSelect(Engine& engine, Scene& scene);
    // The first-play overlay, made when a flight is asked for before it was ever shown.
    static TutorialCanvas* CreateTutorialCanvas(Engine& engine);
};
