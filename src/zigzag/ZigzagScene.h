// ZigzagScene: builds the zig-zag challenge "CS_Game": the camera rig high behind the
// car, the sun, the ground that follows the camera, the start of the road with the road
// templates and what lies on the road, the car of the best board level, and the panels
// (playing, pause, game over, victory) with their exits.
#pragma once

class Engine;
class Scene;
class GameObject;

class ZigzagScene {
public:
    static constexpr const char* kName = "CS_Game";
    static void Register(Engine& engine);
    static void Build(Engine& engine, Scene& scene);
    // The car of board level `level` (1-based), ready to drive.
    static GameObject& BuildCar(Engine& engine, int level);
};
