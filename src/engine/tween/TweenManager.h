// PLACEHOLDER — to be replaced by the tween implementation.
#pragma once
class Engine;
class TweenManager {
public:
    explicit TweenManager(Engine& engine) : _Engine(engine) {}
    void Update(float, float) {}
    void KillAll() {}
private:
    [[maybe_unused]] Engine& _Engine;
};
