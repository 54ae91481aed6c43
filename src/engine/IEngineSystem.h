// IEngineSystem: a service the engine steps at fixed points of every frame (drawing,
// physics, interface events, audio). Systems run in ascending `Order()` at each point.
#pragma once

class IEngineSystem {
public:
    virtual ~IEngineSystem() = default;
    virtual int Order() const { return 0; }
    // After input was read and time advanced, before any component runs this frame.
    virtual void BeginFrame() {}
    // After the components' FixedUpdate of each fixed step (physics steps here).
    virtual void FixedStep(float /*dt*/) {}
    // After this frame's fixed steps (none or more), before Update. `stepFraction` is how
    // far the frame has gone from the last fixed step toward the next, in [0, 1).
    virtual void AfterFixedSteps(float /*stepFraction*/) {}
    // After LateUpdate.
    virtual void Render() {}
    // After end-of-frame destruction and any scene switch.
    virtual void EndFrame() {}
    // A scene's objects were all destroyed (scene replaced or unloaded).
    virtual void SceneUnloaded(int /*sceneHandle*/) {}
};
