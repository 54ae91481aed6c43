/*
 * On each enable with reduced motion set, stops and then clears each burst on the same object.
 */
#include "app/ReducedMotionGate.h"

#include "engine/GameObject.h"
#include "engine/render/ParticleBurst.h"
#include "foundation/ComfortOptions.h"

void ReducedMotionGate::OnEnable() {
    if (!ComfortOptions::ReducedMotion()) {
        return;
    }
    for (ParticleBurst* burst : gameObject().GetComponents<ParticleBurst>()) {
        burst->Stop();
        burst->Clear();
    }
}
