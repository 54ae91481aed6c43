// MeshCollider: a shape made of triangles. A static one collides with its exact triangles;
// one on a rigidbody (or marked `convex`) uses the hull around its points, since a moving
// body cannot be hollow.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

class MeshCollider : public Collider {
public:
    bool convex = false;

    // Three indices per triangle. Refuses (with a log line, keeping the old mesh) data whose
    // indices are not whole triangles or point past the vertices.
    bool SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& vertices() const { return _Vertices; }
    const std::vector<int>& indices() const { return _Indices; }

    bool DescribeShape(const Vec3& lossyScale, bool onRigidbody, ShapeDesc& out) const override;
    std::uint64_t shapeVersion() const override { return _Version; }

private:
    std::vector<Vec3> _Vertices;
    std::vector<int> _Indices;
    std::uint64_t _Version = 0;
};
