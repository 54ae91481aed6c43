/*
 * Counts its remaining seconds down each frame and destroys its object at zero.
 */
#include "zigzag/ZIRRemoveAfterTime.h"

#include "engine/Engine.h"
#include "engine/Time.h"

void ZIRRemoveAfterTime::Update() {
    removeAfter -= Time::deltaTime();
    if (removeAfter <= 0.0f) {
        engine().Destroy(gameObject());
    }
}
