// TweenManager: owns every running tween of one engine and advances them once a frame,
// after the timed sequences and before LateUpdate. Tweens are found by their target, so
// "finish every tween of this object" is one call.
//
// Tweens created during the tween pass (in a call-back) first move in the next frame;
// tweens created earlier in the frame move in this frame's pass. Killing or completing
// tweens inside call-backs is safe: finished tweens are dropped once the pass is over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenTarget.h"

class Engine;

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    Engine& engine() const { return _Engine; }

    // Starts a tween of `duration` seconds; it first moves in the next tween pass.
    Tween Add(TweenTarget target, float duration, std::unique_ptr<TweenPlugin> plugin);
    // The same, for factories that set internal options before handing out the handle.
    std::shared_ptr<TweenCore> AddCore(TweenTarget target, float duration,
                                       std::unique_ptr<TweenPlugin> plugin);

    // Once per frame, from the engine.
    void Update(float scaledDelta, float unscaledDelta);

    // Every tween of the target; with `complete` each first jumps to its end. Returns how
    // many were stopped.
    int KillTarget(const TweenTarget& target, bool complete = false);
    // Every tween of the target jumps to its end (endless loops keep running).
    int CompleteTarget(const TweenTarget& target);
    int KillById(const std::string& id, bool complete = false);
    bool IsTweening(const TweenTarget& target) const;
    // Stops everything without call-backs (engine shut-down).
    void KillAll();
    int ActiveCount() const;

private:
    class PassGuard;
    void Compact();

    Engine& _Engine;
    std::vector<std::shared_ptr<TweenCore>> _Tweens;
    int _Depth = 0;  // nesting of passes over _Tweens; entries are only removed at zero
};
