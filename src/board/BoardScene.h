// BoardScene: builds the merge scene "Scene-Dev" for a portrait screen — camera, pools,
// the board with its cells and trash can, the track beside it, the managers of the board,
// the track and the interface, the small HUD strip and the super-merge panel.
//
// Layout (world units, the camera shows 10.8 × 19.2): the HUD strip at the top, the
// track below it, the board in the lower half. The trash can stands above column 3 of
// the board and the track zone keeps clear of that strip.
#pragma once

class Engine;
class Scene;

class BoardScene {
public:
    static constexpr const char* kName = "Scene-Dev";

    static constexpr float CellWidth = 1.6f;
    static constexpr float CellHeight = 1.6f;
    static constexpr float CellGap = 0.2f;
    static constexpr float BoardCentreX = 0.0f;
    static constexpr float BoardCentreY = -4.6f;
    static constexpr int MaxColumn = 4;
    static constexpr int MaxRow = 5;

    static void Build(Engine& engine, Scene& scene);
};
