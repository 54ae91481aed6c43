// ObjectFollow: keeps its object at a fixed offset from a target after every frame — the
// swing camera and the side boundaries follow the vehicle with it.
//
// Fields: target (none: stays where it is), smoothing (per second), useSmoothing,
// axisOnlyFollowing with followX / followY / followZ (exactly one axis; the other two
// coordinates are then 0), offset (taken at start: own position − target position).
#pragma once

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class ObjectFollow : public Component {
public:
    Ref<GameObject> target;
    float smoothing = 5.0f;
    bool useSmoothing = false;
    bool axisOnlyFollowing = false;
    bool followX = false;
    bool followY = false;
    bool followZ = false;
    Vec3 offset;

protected:
    void Start() override;
    void LateUpdate() override;
};
