/*
 * Runs the crash shake as a sequence that nudges the camera each frame and finally puts it back.
 */
#include "swing/SimpleCameraShake.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/sequence/Waits.h"
#include "platform/IRandom.h"
#include "swing/SwingFrames.h"

void SimpleCameraShake::StartShake() {
    // A second crash restarts the shake instead of adding another on top.
    StopSequence(_Run);
    _Run = StartSequence(Shake());
}

Sequence SimpleCameraShake::Shake() {
    _Shaking = true;
    float elapsed = 0.0f;
    while (elapsed < shakeDuration) {
        const float dt = Time::deltaTime();
        elapsed += dt;
        const float p = elapsed / shakeDuration;
        // Stays 1 until p reaches 0.75; at p = 0.875 it is 1 − 0.5 = 0.5.
        const float damper = 1.0f - Mathf::Clamp01(4.0f * p - 3.0f);
        // A frame of any length moves as far as its tuned frames would on average.
        const float scale = shakeMagnitude * damper * std::sqrt(SwingFrames::Steps(dt));
        const float x = (2.0f * engine().random().Value() - 1.0f) * scale;
        const float y = (2.0f * engine().random().Value() - 1.0f) * scale;
        const Vec3 at = transform().position();
        transform().SetPosition({at.x + x, at.y + y, at.z});
        co_await NextFrame();
    }
    // Drops the offsets that have added up.
    transform().SetPosition(startPos);
    _Shaking = false;
}
