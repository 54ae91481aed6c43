// MergeScene: the whole merge scene "Scene-Dev" as the player sees it — the board of
// BoardScene, then the earning, offline and speed-up managers with their panels, the
// main buy button's panels, settings and the language picker, the interface texts, the
// per-frame clock, and the heads-up display in place of the board's plain strip.
#pragma once

class Engine;
class Scene;

class MergeScene {
public:
    static void Build(Engine& engine, Scene& scene);
};
