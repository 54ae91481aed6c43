// TimeManager: the board's small per-frame clock. Every frame it raises its callbacks in
// the order they were registered; its own first callback counts the seconds since the
// scene started. The HUD hangs its per-frame timers here. A scene singleton.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/Singleton.h"

class TimeManager : public Singleton<TimeManager> {
public:
    // A callback is known by its identity: keep the handle to remove it again.
    using Callback = std::shared_ptr<const std::function<void()>>;
    static Callback MakeCallback(std::function<void()> function);

    std::vector<Callback> HandleOnUpdateTime;
    float _CurrentTime = 0.0f;

    // Both return the manager, so calls can be chained.
    TimeManager& RegisterTimeUpdate(const Callback& callback);
    TimeManager& UnregisterTimeUpdate(const Callback& callback);

protected:
    void Start() override;
    void Update() override;

private:
    Callback _CountTime;
};
