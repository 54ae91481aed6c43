// RacingScene: builds the race "Main": the camera behind the car, the sun, the grass, the
// first road segment with the segment template (lane markers, roadside anchors, barrier
// markers), lamps, scenery, traffic and gold templates, the finish gate, the player's car
// of the best board level, the run's coin counter, the progress bar, and then the race's
// screens.
#pragma once

class Engine;
class Scene;
class GameObject;
class Transform;

class RacingScene {
public:
    static constexpr const char* kName = "Main";
    static void Register(Engine& engine);
    static void Build(Engine& engine, Scene& scene);
    // The player's car body of board level `level` (1-based) under `parent`, ready to drive.
    static GameObject& BuildPlayerCar(Engine& engine, Transform& parent, int level);
    // A traffic car of board level `level`, with its driver.
    static GameObject& BuildTrafficCar(Engine& engine, Transform* parent, int level);
};
