#include "engine/tween/TweenCore.h"

#include <algorithm>

#include "engine/Engine.h"

namespace {
// Frame times are floats; a loop that is within this much of its end counts as ended, so
// that 240 frames of 1/60 s make a 4 s loop and not 241.
constexpr double kEndSlack = 1e-6;
}  // namespace

TweenCore::TweenCore(Engine& engine, TweenTarget target, float duration,
                     std::unique_ptr<TweenPlugin> plugin)
    : _Engine(engine),
      _Target(std::move(target)),
      _Plugin(std::move(plugin)),
      _Duration(duration > 0.0f ? duration : 0.0f) {}

void TweenCore::SetDelay(float seconds) {
    _Delay = seconds > 0.0f ? seconds : 0.0f;
    if (!_Started) {
        _DelayLeft = _Delay;
    }
}

void TweenCore::SetLoops(int loops, LoopType type) {
    _Loops = loops < 0 ? -1 : std::max(loops, 1);
    _LoopType = type;
}

double TweenCore::Elapsed(bool includeLoops) const {
    if (!includeLoops) {
        return _Position;
    }
    return static_cast<double>(_CompletedLoops) * _Duration + _Position;
}

bool TweenCore::CheckTarget() {
    if (_Target.Alive()) {
        return true;
    }
    _Killed = true;  // its object is gone: no more writes, no call-backs
    return false;
}

void TweenCore::Advance(float scaledDelta, float unscaledDelta) {
    if (Finished() || !CheckTarget() || _Paused) {
        return;
    }
    double dt = static_cast<double>(_Unscaled ? unscaledDelta : scaledDelta) * _TimeScale;
    if (_DelayLeft > 0.0) {
        _DelayLeft -= dt;
        if (_DelayLeft > kEndSlack) {
            return;
        }
        dt = std::max(0.0, -_DelayLeft);  // the rest of this frame plays the tween
        _DelayLeft = 0.0;
    }
    if (!_Started) {
        Begin();
        if (Finished()) {
            return;
        }
    }
    _Position += dt;
    while (_Position + kEndSlack >= _Duration) {
        ++_CompletedLoops;
        if (_Loops >= 0 && _CompletedLoops >= _Loops) {
            Finish(true);
            return;
        }
        _Position = std::max(0.0, _Position - _Duration);
        Fire(_OnStepComplete);
        if (Finished()) {
            return;
        }
        if (_Duration <= 0.0f) {
            break;  // an empty loop completes once per frame, not for ever
        }
    }
    ApplyCurrent();
    Fire(_OnUpdate);
}

void TweenCore::Complete() {
    if (Finished() || !CheckTarget() || _Loops < 0) {
        return;
    }
    if (!_Started) {
        Begin();
        if (Finished()) {
            return;
        }
    }
    _DelayLeft = 0.0;
    Finish(false);
}

void TweenCore::Kill(bool complete) {
    if (complete) {
        Complete();
    }
    _Killed = true;
}

void TweenCore::Begin() {
    _Started = true;
    _Engine.Guarded([&] { _Plugin->Begin(_Relative); });
    _Position = std::clamp(_StartOffset, 0.0, static_cast<double>(_Duration));
}

void TweenCore::ApplyCurrent() {
    float progress =
        _Duration > 0.0f ? static_cast<float>(_Position / static_cast<double>(_Duration)) : 1.0f;
    progress = std::clamp(progress, 0.0f, 1.0f);
    bool backwards = _LoopType == LoopType::Yoyo && _CompletedLoops % 2 == 1;
    TweenStep step;
    step.eased = Easing::Evaluate(_Ease, backwards ? 1.0f - progress : progress);
    step.loop = _LoopType == LoopType::Incremental ? _CompletedLoops : 0;
    step.backwards = backwards;
    _Engine.Guarded([&] { _Plugin->Apply(step); });
}

void TweenCore::Finish(bool fromUpdate) {
    _Done = true;
    int loops = std::max(_Loops, 1);
    _CompletedLoops = loops;
    _Position = 0.0;
    // A yoyo that made an even number of passes ends back on its start value.
    bool endsBackwards = _LoopType == LoopType::Yoyo && loops % 2 == 0;
    TweenStep step;
    step.eased = endsBackwards ? 0.0f : 1.0f;
    step.loop = _LoopType == LoopType::Incremental ? loops - 1 : 0;
    step.backwards = endsBackwards;
    _Engine.Guarded([&] { _Plugin->Apply(step); });
    if (fromUpdate) {
        Fire(_OnUpdate);
        Fire(_OnStepComplete);
    }
    Fire(_OnComplete);
}

void TweenCore::Fire(const std::function<void()>& callback) {
    if (!callback || _Killed) {
        return;
    }
    // A copy: the call-back may replace itself on this tween while it runs.
    std::function<void()> call = callback;
    _Engine.Guarded(call);
}
