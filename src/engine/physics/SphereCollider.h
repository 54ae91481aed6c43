// SphereCollider: a ball of `radius` around `center`. An unevenly scaled object keeps a
// round ball, sized by its largest scale.
#pragma once

#include "engine/physics/Collider.h"

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    bool DescribeShape(const Vec3& lossyScale, bool onRigidbody, ShapeDesc& out) const override;
};
