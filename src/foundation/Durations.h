// Durations: the lengths of the board's animations, in seconds.
#pragma once

// Holds compile-time constants, so no instance is needed and a change reaches only code that is
// compiled again. Values run from 0.1 s for DurationMoving to 1.0 s for DurationMovingBack and
// DurationMovingHand.
class Durations {
public:
    static constexpr float DurationMovingMerge = 0.2f;
    static constexpr float DurationMoving = 0.1f;
    static constexpr float DurationMovingLine = 0.5f;
    static constexpr float DurationShakeScale = 0.2f;
    static constexpr float DurationFillAmount = 0.2f;
    static constexpr float DurationTimeScale = 0.25f;
    static constexpr float DurationScale = 0.2f;
    static constexpr float DurationDrop = 0.2f;
    static constexpr float DurationMovingUpFx = 0.5f;
    static constexpr float DurationMovingBack = 1.0f;
    static constexpr float DurationFade = 0.35f;
    static constexpr float DurationMovingHand = 1.0f;
};
