/*
 * Keeps a duplicate-free list of the tagged anchors that overlap the volume: trigger enter adds,
 * trigger exit removes, and Update keeps the volume on the vehicle. AnchorSeeking prunes and sorts
 * this same list in place, so its order carries no meaning here.
 */
#include "swing/AnchorDetectionArea.h"

#include <algorithm>

#include "engine/physics/Collider.h"

void AnchorDetectionArea::Update() {
    if (GameObject* ship = follow.get()) {
        transform().SetPosition(ship->transform().position());
    }
}

void AnchorDetectionArea::OnTriggerEnter(Collider& other) {
    GameObject& anchor = other.gameObject();
    if (!anchor.CompareTag("AnchorPoint")) {
        return;
    }
    auto same = [&](const Ref<GameObject>& r) { return r.get() == &anchor; };
    if (std::none_of(anchorsToTarget.begin(), anchorsToTarget.end(), same)) {
        anchorsToTarget.emplace_back(&anchor);
    }
}

void AnchorDetectionArea::OnTriggerExit(Collider& other) {
    GameObject* anchor = &other.gameObject();
    std::erase_if(anchorsToTarget, [&](const Ref<GameObject>& r) { return r.get() == anchor; });
}
