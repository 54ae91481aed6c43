// CapsuleCollider: a cylinder with round ends, `height` from end to end (never shorter
// than its width), lying along `direction`: 0 the object's x axis, 1 y, 2 z.
#pragma once

#include "engine/physics/Collider.h"

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    bool DescribeShape(const Vec3& lossyScale, bool onRigidbody, ShapeDesc& out) const override;
};
