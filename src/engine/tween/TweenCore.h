// TweenCore: the timing of one tween — delay, loops, ease, time scale, call-backs — and
// its plugin, which writes the value. Owned by the TweenManager; game code holds a Tween
// handle instead.
//
// One update: (1) a tween whose target died is killed without call-backs; (2) the delay
// is used up; (3) the first update after the delay reads the start value; (4) time moves
// on, each finished loop calls OnStepComplete; (5) the value is written and OnUpdate runs.
// The last loop writes exactly the end value (for a yoyo with an even loop count, exactly
// the start value), then OnStepComplete and OnComplete run and the tween is done.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenTarget.h"

class Engine;

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every second loop runs backwards
    Incremental,  // every loop continues from where the previous one ended
};

class TweenCore {
public:
    TweenCore(Engine& engine, TweenTarget target, float duration,
              std::unique_ptr<TweenPlugin> plugin);

    // Settings.
    void SetEase(Ease ease) { _Ease = ease; }
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetUnscaled(bool unscaled) { _Unscaled = unscaled; }
    void SetTimeScale(float scale) { _TimeScale = scale > 0.0f ? scale : 0.0f; }
    void SetRelative(bool relative) { _Relative = relative; }
    void SetTarget(TweenTarget target) { _Target = std::move(target); }
    void SetId(std::string id) { _Id = std::move(id); }
    // Where the first loop starts, in seconds into it (a path tween that enters mid-way).
    void SetStartOffset(double seconds) { _StartOffset = seconds; }
    void SetPaused(bool paused) { _Paused = paused; }
    void SetOnComplete(std::function<void()> f) { _OnComplete = std::move(f); }
    void SetOnStepComplete(std::function<void()> f) { _OnStepComplete = std::move(f); }
    void SetOnUpdate(std::function<void()> f) { _OnUpdate = std::move(f); }

    // State.
    const TweenTarget& target() const { return _Target; }
    const std::string& id() const { return _Id; }
    float timeScale() const { return _TimeScale; }
    float duration() const { return _Duration; }
    int loops() const { return _Loops; }
    int completedLoops() const { return _CompletedLoops; }
    bool paused() const { return _Paused; }
    bool started() const { return _Started; }
    // Killed, completed, or its target died: the manager drops it.
    bool Finished() const { return _Killed || _Done; }
    bool IsActive() const { return !Finished() && _Target.Alive(); }
    // Seconds played: of the current loop only, or of all loops so far.
    double Elapsed(bool includeLoops) const;

    // Operations.
    void Advance(float scaledDelta, float unscaledDelta);
    // Jumps to the end and calls OnComplete; no effect on endless loops.
    void Complete();
    void Kill(bool complete);

private:
    void Begin();
    void ApplyCurrent();
    void Finish(bool fromUpdate);
    void Fire(const std::function<void()>& callback);
    bool CheckTarget();

    Engine& _Engine;
    TweenTarget _Target;
    std::string _Id;
    std::unique_ptr<TweenPlugin> _Plugin;
    float _Duration;
    float _Delay = 0.0f;
    int _Loops = 1;  // −1: for ever
    LoopType _LoopType = LoopType::Restart;
    Ease _Ease = Ease::OutQuad;
    float _TimeScale = 1.0f;
    bool _Unscaled = false;
    bool _Relative = false;
    bool _Paused = false;
    double _StartOffset = 0.0;
    std::function<void()> _OnComplete;
    std::function<void()> _OnStepComplete;
    std::function<void()> _OnUpdate;

    double _DelayLeft = 0.0;
    double _Position = 0.0;  // seconds into the current loop
    int _CompletedLoops = 0;
    bool _Started = false;
    bool _Done = false;
    bool _Killed = false;
};
