// MeshBuilder: puts a mesh together from flat-coloured parts (triangles, quads, blocks,
// wheels), each face wound so that it faces out, and hands it over with its bounds.
//
// Parts of different colours still make one mesh, so a whole car is one draw.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/DrawList.h"

class MeshBuilder {
public:
    // A triangle wound so that its normal points along `outward`.
    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward,
                  const Color& color = Color::White());
    // Corners in order around the quad (either way round).
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward,
              const Color& color = Color::White());
    // A six-sided block from its corners: the bottom four, then the top four above them,
    // both in the same order around. Tapered cabins, wedges and boxes are all blocks.
    void Block(const std::array<Vec3, 8>& corners, const Color& color);
    // An axis-aligned box around `center`.
    void Box(const Vec3& center, const Vec3& size, const Color& color);
    // A cylinder lying along x (a wheel), with `segments` sides.
    void Wheel(const Vec3& center, float radius, float width, int segments, const Color& tyre,
               const Color& hub);

    std::size_t triangleCount() const { return _Mesh.indices.size() / 3; }
    // The mesh so far, with its bounds; the builder starts empty again.
    std::shared_ptr<const Mesh> Finish();

private:
    std::uint32_t Add(const Vec3& v);
    Mesh _Mesh;
};
