// RacingGround: keeps the grass under the road with the camera, so the road never runs
// off the edge of the world.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

class RacingGround : public Component {
public:
    Ref<GameObject> target;
    float ahead = 120.0f;

protected:
    void LateUpdate() override;
};
