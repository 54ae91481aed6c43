/*
 * Turns the object by rotation times frame time while startSpinning is set.
 */
#include "swing/AnchorRotation.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void AnchorRotation::Update() {
    if (!startSpinning) {
        return;
    }
    const Vec3 step = rotation * Time::deltaTime();
    if (space == Space::Self) {
        transform().Rotate(step);
    } else {
        // Multiplying from the left applies the step about the world axes.
        transform().SetRotation(Quat::Euler(step) * transform().rotation());
    }
}
