/*
 * Keeps a list of shared function handles and runs them in list order on each Update. Start adds
 * the clock's own counter to that same list.
 */
#include "board/TimeManager.h"

#include <algorithm>

TimeManager::Callback TimeManager::MakeCallback(std::function<void()> function) {
    return std::make_shared<const std::function<void()>>(std::move(function));
}

TimeManager& TimeManager::RegisterTimeUpdate(const Callback& callback) {
    // Null handles and empty functions are dropped here, because Update calls each entry without
    // testing it.
    if (callback && *callback) {
        HandleOnUpdateTime.push_back(callback);
    }
    return *this;
}

TimeManager& TimeManager::UnregisterTimeUpdate(const Callback& callback) {
    // Handles compare by pointer, and one call removes one entry of a handle registered twice.
    auto found = std::find(HandleOnUpdateTime.begin(), HandleOnUpdateTime.end(), callback);
    if (found != HandleOnUpdateTime.end()) {
        HandleOnUpdateTime.erase(found);
    }
    return *this;
}

void TimeManager::Start() {
    _CountTime = MakeCallback([this] { _CurrentTime += engine().time().deltaTime; });
    RegisterTimeUpdate(_CountTime);
}

void TimeManager::Update() {
    // A callback may add or remove callbacks while it runs: walk a copy, and skip the ones
    // removed meanwhile.
    const std::vector<Callback> callbacks = HandleOnUpdateTime;
    // The copy also keeps a function alive while it unregisters itself.
    for (const Callback& callback : callbacks) {
        if (std::find(HandleOnUpdateTime.begin(), HandleOnUpdateTime.end(), callback) ==
            HandleOnUpdateTime.end()) {
            continue;
        }
        (*callback)();
    }
}
