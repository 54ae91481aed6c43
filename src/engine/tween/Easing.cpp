/*
 * Turns a tween's normalised time into the fraction of the way to its end value. Evaluate settles
 * both ends first, then picks a formula by ease; the longer shapes have helpers above it, which
 * therefore only see t strictly between 0 and 1. Nothing is stored, so the same input gives the
 * same result.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "base/Math.h"

namespace {

constexpr float kHalfPi = Mathf::PI * 0.5f;

// Four parabolas with the same curvature. Since n = d * d, the first reaches 1 at t = 1/d; each
// later one is shifted to its own low point (0.75, 0.9375, 0.984375) and meets its neighbours at
// 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// At t = 0 the sine is -1, which gives 0. At t = 1 the formula alone would give about 1.0005, so
// it relies on Evaluate's pinned end.
float OutElastic(float t) {
    constexpr float period = (2.0f * Mathf::PI) / 3.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * period) + 1.0f;
}

// Both halves give 0.5 at t = 0.5, so the shape has no jump there.
float InOutBack(float t) {
    constexpr float c = Easing::BackOvershoot * 1.525f;
    if (t < 0.5f) {
        float u = 2.0f * t;
        return (u * u * ((c + 1.0f) * u - c)) * 0.5f;
    }
    float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The ends are pinned so that no shape's rounding can keep a tween off its end value.
    if (!(t > 0.0f)) {
        // The negated test also sends NaN here.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    constexpr float c1 = BackOvershoot;
    constexpr float c3 = c1 + 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) * 0.5f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * u * 0.5f;
        }
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic:
            return OutElastic(t);
    }
    return t;
}
