/*
 * Builds a capsule from the collider's fields, scaling the height by the chosen axis and the
 * radius by the larger of the other two, so the ends stay round under uneven scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMinRadius = 1e-4f;
}  // namespace

bool CapsuleCollider::DescribeShape(const Vec3& lossyScale, bool /*onRigidbody*/,
                                    ShapeDesc& out) const {
    Vec3 s{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
    // The shape lies along y; turn it onto the chosen axis.
    Quat turn = Quat::Identity();
    // Any direction other than 0 or 2 keeps these y values.
    float along = s.y;
    float across = std::max(s.x, s.z);
    // Along x with scale (2, 1, 3), radius 0.5 and height 2 become radius 1.5 and height 4.
    if (direction == 0) {
        turn = Quat::AngleAxis(90.0f, Vec3::Forward());
        along = s.x;
        across = std::max(s.y, s.z);
    } else if (direction == 2) {
        turn = Quat::AngleAxis(90.0f, Vec3::Right());
        along = s.z;
        across = std::max(s.x, s.y);
    }
    out.type = ShapeDesc::Type::Capsule;
    out.radius = std::max(std::fabs(radius) * across, kMinRadius);
    // Needs the radius set just above: two radii are the least height a capsule can have.
    out.height = std::max(std::fabs(height) * along, 2.0f * out.radius);
    out.local = {Vec3::Scale(center, lossyScale), turn};
    return true;
}
