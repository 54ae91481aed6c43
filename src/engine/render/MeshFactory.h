// MeshFactory: the few solid shapes the 3D scenes are built from (cars, road, ramps,
// columns), centred on their own origin, and checked custom meshes.
//
// Every triangle is wound counter-clockwise seen from outside (Mesh::FaceNormal points
// out), which is what the renderer's back-face culling expects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/DrawList.h"

class MeshFactory {
public:
    // A box of the given edge lengths.
    static std::shared_ptr<const Mesh> Box(const Vec3& size = Vec3::One());
    // An upright cylinder (axis along y) with `segments` sides (at least 3).
    static std::shared_ptr<const Mesh> Cylinder(float radius, float height, int segments = 16);
    // A wedge on the box of `size`: flat bottom, full-height back at +z, slope rising from
    // the bottom front edge (−z) to the top back edge.
    static std::shared_ptr<const Mesh> Ramp(const Vec3& size = Vec3::One());
    // A flat rectangle in the x–z plane facing up (+y), cut into a grid of cells.
    static std::shared_ptr<const Mesh> Plane(Vec2 size = {10, 10}, int cellsX = 1, int cellsZ = 1);
    // A flat ground in the x–z plane facing up: one colour, with a diamond of `mark` at
    // every `repeat` units along x and z, out to `markReach` from its centre (farther marks
    // would be too small to see). Painted in order and with its pattern's repeat set, so a
    // material's texture offset can hold the pattern still while the ground moves.
    static std::shared_ptr<const Mesh> Ground(Vec2 size, const Color& ground, const Color& mark,
                                              float repeat = 2.5f, float markReach = 30.0f);
    // A mesh from its parts. Triangles with an index out of range or a trailing partial
    // triangle are dropped with a log line.
    static std::shared_ptr<const Mesh> Custom(std::vector<Vec3> vertices,
                                              std::vector<std::uint32_t> indices);
};
