// VariablesEnums: fade, shake and volume constants shared by the interface and the sound.
#pragma once

#include "base/Math.h"

class VariablesEnums {
public:
    static constexpr float AnimationDurationFade = 0.5f;
    static constexpr float FillAmountDurationFade = 0.2f;
    static constexpr float AnimationDurationShake = 0.3f;
    static constexpr float VolumeMusicPlayer = 0.6f;
    static constexpr float VolumeSoundPlayer = 1.0f;
    static constexpr float WaitForSeconds = 1.0f;
    static constexpr float WaitForHalfSeconds = 0.5f;
    static constexpr float WaitForDoubleFrame = 0.25f;
    static inline Vec3 AnimationShakeLength{0.1f, 0.1f, 0.1f};
};
