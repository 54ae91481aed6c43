// Easing: the shapes a tween can follow, as plain functions of the normalised time t.
//
// Every shape starts at exactly 0 and ends at exactly 1, so a finished tween lands on its
// end value. The back shapes overshoot (the out shape goes above 1 before settling, the in
// shape dips below 0 first) by the classic 1.70158 amount; elastic and bounce are the
// usual out-shapes for pop-in effects.
#pragma once

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

class Easing {
public:
    static constexpr float BackOvershoot = 1.70158f;

    // t is clamped to [0, 1]; the result may leave [0, 1] for the back and elastic shapes.
    static float Evaluate(Ease ease, float t);
};
