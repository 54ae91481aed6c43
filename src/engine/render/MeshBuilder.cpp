/*
 * Reduces every part to single triangles, each with three vertices of its own and one colour, so
 * faceColors runs parallel to the index triples. Callers may list corners either way round,
 * because each triangle settles its winding against an outward hint. Finish hands the result over
 * and leaves the builder ready for another mesh.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward,
                           const Color& color) {
    // Only the sign matters, so `outward` can be of any length and need only be on the correct
    // side; swapping the last two corners turns the face over.
    bool flip = Vec3::Dot(Mesh::FaceNormal(a, b, c), outward) < 0.0f;
    std::uint32_t ia = Add(a);
    std::uint32_t ib = Add(flip ? c : b);
    std::uint32_t ic = Add(flip ? b : c);
    _Mesh.indices.insert(_Mesh.indices.end(), {ia, ib, ic});
    _Mesh.faceColors.push_back(color);
}

void MeshBuilder::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                       const Vec3& outward, const Color& color) {
    // Both halves share the diagonal a–c, which is why the corners must follow the outline: a
    // crossed order would give overlapping triangles.
    Triangle(a, b, c, outward, color);
    Triangle(a, c, d, outward, color);
}

void MeshBuilder::Block(const std::array<Vec3, 8>& p, const Color& color) {
    Vec3 centre;
    for (const Vec3& v : p) {
        centre = centre + v * 0.125f;
    }
    // Each face is pushed away from the middle of the block; a face that has shrunk to an
    // edge (a wedge's front) leaves no triangles worth drawing, which the renderer skips.
    auto face = [&](int a, int b, int c, int d) {
        Vec3 mid = (p[a] + p[b] + p[c] + p[d]) * 0.25f;
        Quad(p[a], p[b], p[c], p[d], mid - centre, color);
    };
    face(0, 1, 2, 3);  // bottom
    face(4, 5, 6, 7);  // top
    // Each side joins a bottom edge to the top edge above it, where the corner above i is i + 4.
    // This relies on both rings being listed in the same order.
    face(0, 1, 5, 4);
    face(1, 2, 6, 5);
    face(2, 3, 7, 6);
    face(3, 0, 4, 7);
}

void MeshBuilder::Box(const Vec3& c, const Vec3& size, const Color& color) {
    Vec3 h = size * 0.5f;
    Block({Vec3{c.x - h.x, c.y - h.y, c.z - h.z}, Vec3{c.x + h.x, c.y - h.y, c.z - h.z},
           Vec3{c.x + h.x, c.y - h.y, c.z + h.z}, Vec3{c.x - h.x, c.y - h.y, c.z + h.z},
           Vec3{c.x - h.x, c.y + h.y, c.z - h.z}, Vec3{c.x + h.x, c.y + h.y, c.z - h.z},
           Vec3{c.x + h.x, c.y + h.y, c.z + h.z}, Vec3{c.x - h.x, c.y + h.y, c.z + h.z}},
          color);
}

void MeshBuilder::Wheel(const Vec3& c, float radius, float width, int segments, const Color& tyre,
                        const Color& hub) {
    segments = std::max(segments, 3);
    float hx = width * 0.5f;
    Vec3 left{c.x - hx, c.y, c.z};
    Vec3 right{c.x + hx, c.y, c.z};
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * Mathf::PI * i / segments;
        float a1 = 2.0f * Mathf::PI * (i + 1) / segments;
        Vec3 d0{0, std::cos(a0), std::sin(a0)};
        Vec3 d1{0, std::cos(a1), std::sin(a1)};
        Vec3 r0 = d0 * radius;
        Vec3 r1 = d1 * radius;
        // The sum of the two rim directions points through the middle of this strip of tread; its
        // length is irrelevant to the winding test.
        Quad(left + r0, left + r1, right + r1, right + r0, d0 + d1, tyre);
        Triangle(left, left + r0, left + r1, {-1, 0, 0}, hub);
        Triangle(right, right + r0, right + r1, {1, 0, 0}, hub);
    }
}

std::shared_ptr<const Mesh> MeshBuilder::Finish() {
    _Mesh.RecalculateBounds();
    auto mesh = std::make_shared<const Mesh>(std::move(_Mesh));
    // A moved-from mesh has unspecified contents, so a fresh one is assigned before the builder is
    // used again.
    _Mesh = Mesh{};
    return mesh;
}

std::uint32_t MeshBuilder::Add(const Vec3& v) {
    _Mesh.vertices.push_back(v);
    return static_cast<std::uint32_t>(_Mesh.vertices.size() - 1);
}
