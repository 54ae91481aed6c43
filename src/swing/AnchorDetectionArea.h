// AnchorDetectionArea: a trigger volume that travels with the vehicle and lists the
// anchors inside it (the ones the vehicle may choose to swing around).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class AnchorDetectionArea : public Component {
public:
    std::vector<Ref<GameObject>> anchorsToTarget;
    Ref<GameObject> follow;  // the vehicle it travels with

protected:
    void Start() override { anchorsToTarget.clear(); }
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
