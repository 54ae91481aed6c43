/*
 * Checks and stores triangle data, then describes it to the physics system as a hull or as exact
 * triangles.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include "base/Log.h"

bool MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    const auto refuse = [&](const char* why) {
        Log::Error(std::string("[Physics] Mesh refused: ") + why);
        return false;
    };
    // The checks come before the members are touched, so a refusal leaves the old mesh and version
    // as they were. Empty lists pass and clear the mesh.
    if (indices.size() % 3 != 0) {
        return refuse("the index count is not a whole number of triangles");
    }
    const int n = static_cast<int>(vertices.size());
    for (int i : indices) {
        if (i < 0 || i >= n) {
            return refuse("an index points past the vertices");
        }
    }
    for (const Vec3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return refuse("a vertex is not a number");
        }
    }
    _Vertices = std::move(vertices);
    _Indices = std::move(indices);
    // Lets the physics system notice new data even if it has the same address and size as the old.
    ++_Version;
    return true;
}

bool MeshCollider::DescribeShape(const Vec3& lossyScale, bool onRigidbody, ShapeDesc& out) const {
    const bool hull = convex || onRigidbody;
    // A hull needs points alone; exact triangles need indices as well.
    if (_Vertices.empty() || (!hull && _Indices.empty())) {
        return false;
    }
    out.type = hull ? ShapeDesc::Type::ConvexHull : ShapeDesc::Type::TriangleMesh;
    out.vertices = _Vertices;
    out.indices = _Indices;
    out.meshScale = lossyScale;
    // The points already sit in the object's frame; `center` moves them all.
    out.local = {Vec3::Scale(center, lossyScale), Quat::Identity()};
    return true;
}
