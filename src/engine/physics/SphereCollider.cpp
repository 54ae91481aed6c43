/*
 * Describes a sphere collider to the physics world as a ball at the object's world scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMinRadius = 1e-4f;
}  // namespace

bool SphereCollider::DescribeShape(const Vec3& lossyScale, bool /*onRigidbody*/,
                                   ShapeDesc& out) const {
    float scale =
        std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    out.type = ShapeDesc::Type::Sphere;
    // Absolute values make mirrored scales work: radius 0.5 at scale (1, -3, 2) gives 1.5. A zero
    // radius or scale yields kMinRadius.
    out.radius = std::max(std::fabs(radius) * scale, kMinRadius);
    out.local = {Vec3::Scale(center, lossyScale), Quat::Identity()};
    return true;
}
