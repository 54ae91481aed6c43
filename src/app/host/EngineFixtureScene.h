// EngineFixtureScene: the engine's own test scene, registered only with --fixtures. It
// exercises what scripted runs check before the game scenes exist: frames and fixed
// steps, the random source, tweens along a closed path, timed sequences on game and real
// time, a pressable control, and preference writes.
//
// Keys written: "Fixture.Starts" (int, once per start), "Fixture.Presses" (int, per press
// of "Fixture.Press"), "Fixture.Laps" (int, per path lap), "Fixture.RealSeconds" (int,
// per real second), "Fixture.Roll" (int, a random roll every 30 frames), "Fixture.Paused"
// (string: the moment of the last pause).
#pragma once

class Engine;
class Scene;

class EngineFixtureScene {
public:
    static constexpr const char* kName = "EngineFixture";
    static void Build(Engine& engine, Scene& scene);
};
