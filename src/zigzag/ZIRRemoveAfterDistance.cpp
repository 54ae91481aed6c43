/*
 * Looks the camera up by tag at start, then destroys its object once the camera is far enough
 * ahead on x.
 */
#include "zigzag/ZIRRemoveAfterDistance.h"

#include "engine/Engine.h"

void ZIRRemoveAfterDistance::Start() {
    _Camera = engine().FindWithTag("MainCamera");
}

void ZIRRemoveAfterDistance::Update() {
    GameObject* camera = _Camera.get();
    if (!camera) {
        return;
    }
    if (transform().position().x < camera->transform().position().x - distance) {
        engine().Destroy(gameObject());
    }
}
