/*
 * A tween handle is a weak reference, so holding one never keeps the tween alive. Changes go
 * through With, which drops them once the tween is finished; setters return the handle either way,
 * so a chain never breaks. Queries lock the core themselves and can still read a finished tween
 * until its core is released.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include "engine/tween/Tweens.h"

namespace {
// The locked pointer keeps the core alive while f runs, even if a call-back started by f makes the
// manager drop it.
template <class F>
void With(const std::weak_ptr<TweenCore>& weak, F&& f) {
    if (auto core = weak.lock(); core && !core->Finished()) {
        f(*core);
    }
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    With(_Core, [&](TweenCore& c) { c.SetEase(ease); });
    return *this;
}

// Counts only until the tween has started. Set again during the delay, it starts the wait afresh:
// 0.3 s into a 0.5 s delay, another SetDelay(0.5f) waits 0.5 s more.
Tween& Tween::SetDelay(float seconds) {
    With(_Core, [&](TweenCore& c) { c.SetDelay(seconds); });
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    With(_Core, [&](TweenCore& c) { c.SetLoops(loops, type); });
    return *this;
}

// There is one slot per kind of call-back; a second call replaces the first.
Tween& Tween::OnComplete(std::function<void()> callback) {
    With(_Core, [&](TweenCore& c) { c.SetOnComplete(std::move(callback)); });
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    With(_Core, [&](TweenCore& c) { c.SetOnStepComplete(std::move(callback)); });
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    With(_Core, [&](TweenCore& c) { c.SetOnUpdate(std::move(callback)); });
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    With(_Core, [&](TweenCore& c) { c.SetUnscaled(unscaledTime); });
    return *this;
}

// Scales the delay too. Zero or less freezes the tween.
Tween& Tween::SetTimeScale(float scale) {
    With(_Core, [&](TweenCore& c) { c.SetTimeScale(scale); });
    return *this;
}

// Read once, when the tween starts; later changes have no effect.
Tween& Tween::SetRelative(bool relative) {
    With(_Core, [&](TweenCore& c) { c.SetRelative(relative); });
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    With(_Core, [&](TweenCore& c) { c.SetTarget(std::move(target)); });
    return *this;
}

Tween& Tween::SetId(std::string id) {
    With(_Core, [&](TweenCore& c) { c.SetId(std::move(id)); });
    return *this;
}

// Holds the delay as well. Complete and Kill still work on a paused tween.
Tween& Tween::Pause() {
    With(_Core, [](TweenCore& c) { c.SetPaused(true); });
    return *this;
}

Tween& Tween::Play() {
    With(_Core, [](TweenCore& c) { c.SetPaused(false); });
    return *this;
}

void Tween::Kill(bool complete) {
    With(_Core, [&](TweenCore& c) { c.Kill(complete); });
}

// A tween that has not started yet first reads its start value. OnUpdate and OnStepComplete are
// not called on this path.
void Tween::Complete() {
    With(_Core, [](TweenCore& c) { c.Complete(); });
}

bool Tween::IsActive() const {
    auto core = _Core.lock();
    return core && core->IsActive();
}

bool Tween::IsPlaying() const {
    auto core = _Core.lock();
    return core && core->IsActive() && !core->paused();
}

float Tween::timeScale() const {
    auto core = _Core.lock();
    return core ? core->timeScale() : 0.0f;
}

float Tween::Elapsed(bool includeLoops) const {
    auto core = _Core.lock();
    return core ? static_cast<float>(core->Elapsed(includeLoops)) : 0.0f;
}

// Leaves out the delay and the time scale: three loops of 1.5 s give 4.5.
float Tween::Duration(bool includeLoops) const {
    auto core = _Core.lock();
    if (!core) {
        return 0.0f;
    }
    if (!includeLoops) {
        return core->duration();
    }
    if (core->loops() < 0) {
        return std::numeric_limits<float>::infinity();
    }
    return core->duration() * static_cast<float>(core->loops());
}

int Tween::CompletedLoops() const {
    auto core = _Core.lock();
    return core ? core->completedLoops() : 0;
}

Tween Tween::DOTimeScale(float end, float duration) const {
    auto core = _Core.lock();
    if (!core || core->Finished()) {
        return {};
    }
    // The lambdas hold a weak copy, not this handle, which may be a temporary, and not a strong
    // one, which would keep the driven tween alive.
    std::weak_ptr<TweenCore> weak = _Core;
    auto getter = [weak] {
        auto c = weak.lock();
        return c ? c->timeScale() : 0.0f;
    };
    auto setter = [weak](float v) {
        if (auto c = weak.lock()) {
            c->SetTimeScale(v);
        }
    };
    // Lives as long as the tween it drives, and is found under that tween's target.
    TweenTarget target(core->target().key, std::weak_ptr<void>(weak));
    return Tweens::To(getter, setter, end, duration, target);
}

// Compares ownership, not the locked pointers, so handles to one tween stay equal after it is
// gone.
bool Tween::operator==(const Tween& other) const {
    return !_Core.owner_before(other._Core) && !other._Core.owner_before(_Core);
}
