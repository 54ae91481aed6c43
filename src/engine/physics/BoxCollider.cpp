#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace {
// Objects are scaled from nothing when they pop in; their shapes stay tiny, not invalid.
constexpr float kMinHalfExtent = 1e-4f;
}  // namespace

bool BoxCollider::DescribeShape(const Vec3& lossyScale, bool /*onRigidbody*/,
                                ShapeDesc& out) const {
    Vec3 half = Vec3::Scale(size, lossyScale) * 0.5f;
    out.type = ShapeDesc::Type::Box;
    out.halfExtents = {std::max(std::fabs(half.x), kMinHalfExtent),
                       std::max(std::fabs(half.y), kMinHalfExtent),
                       std::max(std::fabs(half.z), kMinHalfExtent)};
    out.local = {Vec3::Scale(center, lossyScale), Quat::Identity()};
    return true;
}
