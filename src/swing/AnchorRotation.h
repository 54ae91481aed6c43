// AnchorRotation: spins an anchor (the spinning kind) at `rotation` degrees per second
// about its own or the world axes.
#pragma once

#include "base/Math.h"
#include "engine/Component.h"

class AnchorRotation : public Component {
public:
    enum class Space { Self, World };
    Vec3 rotation;
    bool startSpinning = false;
    Space space = Space::Self;

    void StartSpinningObject(const Vec3& degreesPerSecond) {
        rotation = degreesPerSecond;
        startSpinning = true;
    }
    void StopSpinningObject() {
        rotation = Vec3::Zero();
        startSpinning = false;
    }

protected:
    void Update() override;
};
