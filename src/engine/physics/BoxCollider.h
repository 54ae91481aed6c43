// BoxCollider: a box of `size` around `center`, turned with its object.
#pragma once

#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::One();

    bool DescribeShape(const Vec3& lossyScale, bool onRigidbody, ShapeDesc& out) const override;
};
