// TweenPlugin: how one kind of tween reads its start and writes its value. The tween core
// owns the timing (delay, loops, ease); a plugin only maps the eased time to a value.
#pragma once

#include <functional>
#include <utility>

#include "base/Math.h"

// One evaluation of a tween: the eased time, how many loops came before (incremental
// loops shift the whole range by that many times its change), and whether a yoyo is on its
// way back.
struct TweenStep {
    float eased = 0.0f;
    int loop = 0;
    bool backwards = false;
};

class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    // Called once, when the tween starts (after its delay): read the start value.
    virtual void Begin(bool relative) = 0;
    virtual void Apply(const TweenStep& step) = 0;
};

// Value blending written as a·(1−t) + b·t, which lands on a at t = 0 and on b at t = 1
// exactly (a + (b−a)·t can miss b by a rounding step). t may leave [0, 1] (overshoot).
namespace TweenBlend {
inline float Mix(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}
inline Vec3 Mix(const Vec3& a, const Vec3& b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
inline Color Mix(const Color& a, const Color& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
inline float Add(float a, float b) {
    return a + b;
}
inline Vec3 Add(const Vec3& a, const Vec3& b) {
    return a + b;
}
inline Color Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
// a + (b − a)·k: the range moved on by k whole changes.
inline float Shift(float a, float b, int k) {
    return a + (b - a) * static_cast<float>(k);
}
inline Vec3 Shift(const Vec3& a, const Vec3& b, int k) {
    return a + (b - a) * static_cast<float>(k);
}
inline Color Shift(const Color& a, const Color& b, int k) {
    float f = static_cast<float>(k);
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
            a.a + (b.a - a.a) * f};
}
}  // namespace TweenBlend

// A value read and written through a getter and a setter (float, Vec3 or Color).
template <class T>
class ValueTween : public TweenPlugin {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _Getter(std::move(getter)), _Setter(std::move(setter)), _End(end) {}

    void Begin(bool relative) override {
        _Start = _Getter();
        if (relative) {
            _End = TweenBlend::Add(_Start, _End);
        }
    }
    void Apply(const TweenStep& step) override {
        if (step.loop == 0) {
            _Setter(TweenBlend::Mix(_Start, _End, step.eased));
            return;
        }
        T from = TweenBlend::Shift(_Start, _End, step.loop);
        T to = TweenBlend::Shift(_Start, _End, step.loop + 1);
        _Setter(TweenBlend::Mix(from, to, step.eased));
    }

private:
    std::function<T()> _Getter;
    std::function<void(T)> _Setter;
    T _Start{};
    T _End;
};
