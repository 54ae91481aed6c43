#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <iterator>

#include "engine/Engine.h"

// Keeps the list intact while it is walked: call-backs may start, kill or complete tweens,
// and even walk the list again (complete by target from an OnComplete).
class TweenManager::PassGuard {
public:
    explicit PassGuard(TweenManager& m) : _M(m) { ++_M._Depth; }
    ~PassGuard() {
        if (--_M._Depth == 0) {
            _M.Compact();
        }
    }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;

private:
    TweenManager& _M;
};

TweenManager::TweenManager(Engine& engine) : _Engine(engine) {}

TweenManager::~TweenManager() {
    KillAll();
}

Tween TweenManager::Add(TweenTarget target, float duration, std::unique_ptr<TweenPlugin> plugin) {
    return Tween(AddCore(std::move(target), duration, std::move(plugin)));
}

std::shared_ptr<TweenCore> TweenManager::AddCore(TweenTarget target, float duration,
                                                 std::unique_ptr<TweenPlugin> plugin) {
    auto core =
        std::make_shared<TweenCore>(_Engine, std::move(target), duration, std::move(plugin));
    _Tweens.push_back(core);
    return core;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    PassGuard guard(*this);
    const size_t count = _Tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The list may grow while a call-back runs; the core itself does not move.
        TweenCore* core = _Tweens[i].get();
        core->Advance(scaledDelta, unscaledDelta);
    }
}

int TweenManager::KillTarget(const TweenTarget& target, bool complete) {
    if (!target.key) {
        return 0;
    }
    PassGuard guard(*this);
    int stopped = 0;
    const size_t count = _Tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* core = _Tweens[i].get();
        if (core->target().key == target.key && !core->Finished()) {
            core->Kill(complete);
            ++stopped;
        }
    }
    return stopped;
}

int TweenManager::CompleteTarget(const TweenTarget& target) {
    if (!target.key) {
        return 0;
    }
    PassGuard guard(*this);
    int completed = 0;
    const size_t count = _Tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* core = _Tweens[i].get();
        if (core->target().key == target.key && !core->Finished()) {
            core->Complete();
            completed += core->Finished() ? 1 : 0;
        }
    }
    return completed;
}

int TweenManager::KillById(const std::string& id, bool complete) {
    PassGuard guard(*this);
    int stopped = 0;
    const size_t count = _Tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* core = _Tweens[i].get();
        if (!core->Finished() && core->id() == id) {
            core->Kill(complete);
            ++stopped;
        }
    }
    return stopped;
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
    return target.key && std::any_of(_Tweens.begin(), _Tweens.end(), [&](const auto& core) {
               return core->target().key == target.key && core->IsActive();
           });
}

void TweenManager::KillAll() {
    PassGuard guard(*this);
    for (const auto& core : _Tweens) {
        core->Kill(false);
    }
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(_Tweens.begin(), _Tweens.end(),
                                          [](const auto& core) { return core->IsActive(); }));
}

void TweenManager::Compact() {
    // Runs after every frame's pass, and most frames end no tween: look before moving any,
    // since a stable partition takes a scratch buffer from the heap.
    auto finished = [](const auto& core) { return core->Finished(); };
    auto firstFinished = std::find_if(_Tweens.begin(), _Tweens.end(), finished);
    if (firstFinished == _Tweens.end()) {
        return;
    }
    auto firstDead = std::stable_partition(firstFinished, _Tweens.end(),
                                           [](const auto& core) { return !core->Finished(); });
    // Released after the list is whole again: a dying call-back's captures may start tweens.
    std::vector<std::shared_ptr<TweenCore>> dead(std::make_move_iterator(firstDead),
                                                 std::make_move_iterator(_Tweens.end()));
    _Tweens.erase(firstDead, _Tweens.end());
}
