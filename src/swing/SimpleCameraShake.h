// SimpleCameraShake: shakes the camera for a moment after a crash. Each tuned frame adds
// a random offset (they add up) at full strength for three quarters of the time, fading
// out over the last quarter; the camera then goes back to startPos.
#pragma once

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceScheduler.h"

class SimpleCameraShake : public Component {
public:
    float shakeDuration = 0.5f;
    float shakeMagnitude = 0.1f;
    Vec3 startPos;

    void StartShake();
    bool IsShaking() const { return _Shaking; }

private:
    Sequence Shake();

    SequenceHandle _Run;
    bool _Shaking = false;
};
