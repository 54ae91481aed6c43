// SwingFrames: the swing's rules were tuned as steps of a 60 fps frame. These helpers turn
// such a step into the same motion over a frame of any length, so a slow phone flies the
// same flight as a fast one.
#pragma once

#include <cmath>

class SwingFrames {
public:
    static constexpr float TunedFrame = 1.0f / 60.0f;

    // Frames of the tuned rate that `seconds` stand for.
    static float Steps(float seconds) { return seconds / TunedFrame; }
    // A "lerp by `perFrame` every frame" applied over `seconds`: the part of the way left
    // shrinks by (1 − perFrame) each tuned frame.
    static float Blend(float perFrame, float seconds) {
        if (perFrame >= 1.0f) {
            return 1.0f;
        }
        if (perFrame <= 0.0f) {
            return 0.0f;
        }
        return 1.0f - std::pow(1.0f - perFrame, Steps(seconds));
    }
};
