/*
 * Describes shapes face by face, with an outward direction for each, and leaves the winding to
 * MeshBuilder. Ground goes a step further and copies the finished mesh to set its drawing
 * properties. Custom bypasses the builder: it keeps the caller's vertices and winding, and filters
 * only the indices. Each call makes a new mesh, returned as shared and const.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "engine/render/MeshBuilder.h"

std::shared_ptr<const Mesh> MeshFactory::Box(const Vec3& size) {
    Vec3 h = size * 0.5f;
    // Corners 0 to 3 go round the −z face and 4 to 7 round the +z face in the same order, so i and
    // i + 4 differ only in z.
    Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                 {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    MeshBuilder b;
    b.Quad(p[0], p[1], p[2], p[3], {0, 0, -1});
    b.Quad(p[5], p[4], p[7], p[6], {0, 0, 1});
    b.Quad(p[4], p[0], p[3], p[7], {-1, 0, 0});
    b.Quad(p[1], p[5], p[6], p[2], {1, 0, 0});
    b.Quad(p[3], p[2], p[6], p[7], {0, 1, 0});
    b.Quad(p[4], p[5], p[1], p[0], {0, -1, 0});
    return b.Finish();
}

std::shared_ptr<const Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    float hy = height * 0.5f;
    MeshBuilder b;
    Vec3 top{0, hy, 0};
    Vec3 bottom{0, -hy, 0};
    for (int i = 0; i < segments; ++i) {
        // With 4 segments, i = 1 spans 90 to 180 degrees. Neighbouring segments compute their
        // shared edge separately, as vertices are not shared.
        float a0 = 2.0f * Mathf::PI * i / segments;
        float a1 = 2.0f * Mathf::PI * (i + 1) / segments;
        Vec3 d0{std::cos(a0), 0, std::sin(a0)};
        Vec3 d1{std::cos(a1), 0, std::sin(a1)};
        Vec3 r0 = d0 * radius;
        Vec3 r1 = d1 * radius;
        Vec3 side = (d0 + d1).Normalized();
        b.Quad(r0 + bottom, r1 + bottom, r1 + top, r0 + top, side);
        b.Triangle(top, r0 + top, r1 + top, Vec3::Up());
        b.Triangle(bottom, r0 + bottom, r1 + bottom, -Vec3::Up());
    }
    return b.Finish();
}

std::shared_ptr<const Mesh> MeshFactory::Ramp(const Vec3& size) {
    Vec3 h = size * 0.5f;
    Vec3 fl{-h.x, -h.y, -h.z}, fr{h.x, -h.y, -h.z};  // front bottom edge
    Vec3 bl{-h.x, -h.y, h.z}, br{h.x, -h.y, h.z};    // back bottom edge
    Vec3 tl{-h.x, h.y, h.z}, tr{h.x, h.y, h.z};      // back top edge
    // At right angles to the rise (0, size.y, size.z), since the products cancel. A size of (2, 3,
    // 4) gives (0, 0.8, −0.6): up and toward the front.
    Vec3 slope = Vec3(0, size.z, -size.y).Normalized();
    MeshBuilder b;
    b.Quad(fl, fr, br, bl, {0, -1, 0});
    b.Quad(bl, br, tr, tl, {0, 0, 1});
    b.Quad(fl, fr, tr, tl, slope);
    b.Triangle(fl, bl, tl, {-1, 0, 0});
    b.Triangle(fr, br, tr, {1, 0, 0});
    return b.Finish();
}

std::shared_ptr<const Mesh> MeshFactory::Plane(Vec2 size, int cellsX, int cellsZ) {
    // At least one cell each way keeps the divisions below defined.
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    float x0 = -size.x * 0.5f;
    float z0 = -size.y * 0.5f;
    float dx = size.x / cellsX;
    float dz = size.y / cellsZ;
    MeshBuilder b;
    for (int j = 0; j < cellsZ; ++j) {
        for (int i = 0; i < cellsX; ++i) {
            // A width of 10 in 2 cells starts at −5 with steps of 5, giving −5 to 0 and 0 to 5.
            // The y of `size` is the depth along z.
            float xa = x0 + dx * i, xb = xa + dx;
            float za = z0 + dz * j, zb = za + dz;
            b.Quad({xa, 0, za}, {xb, 0, za}, {xb, 0, zb}, {xa, 0, zb}, Vec3::Up());
        }
    }
    return b.Finish();
}

std::shared_ptr<const Mesh> MeshFactory::Ground(Vec2 size, const Color& ground, const Color& mark,
                                                float repeat, float markReach) {
    const float hx = std::fabs(size.x) * 0.5f;
    const float hz = std::fabs(size.y) * 0.5f;
    MeshBuilder b;
    // The base goes in before the marks because they lie in the same plane: depth cannot separate
    // them, so triangle order has to, as paintInOrder requests below.
    b.Quad({-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}, Vec3::Up(), ground);
    if (repeat > 0.0f && std::isfinite(repeat)) {
        const float half = repeat * 0.18f;  // the diamond's half width
        // Holding centres half a diamond inside the edge stops marks from overhanging. For a 20 by
        // 20 ground with repeat 2.5 and markReach 30, half is 0.45, reach is 9.55 and n is 3.
        const float reach = std::min({markReach, hx - half, hz - half});
        // When no mark fits, −1 makes the loops run from 1 to −1, that is, not at all.
        const int n = reach > 0.0f ? static_cast<int>(std::floor(reach / repeat)) : -1;
        for (int j = -n; j <= n; ++j) {
            for (int i = -n; i <= n; ++i) {
                const float x = i * repeat;
                const float z = j * repeat;
                // Trims the square grid to a disc: in the example above, the corner mark at (7.5,
                // 7.5) has 112.5 against about 91.2 and is left out.
                if (x * x + z * z > reach * reach) {
                    continue;
                }
                b.Quad({x, 0, z - half}, {x + half, 0, z}, {x, 0, z + half}, {x - half, 0, z},
                       Vec3::Up(), mark);
            }
        }
    }
    std::shared_ptr<const Mesh> built = b.Finish();
    // Finish returns a const mesh, so the remaining properties are set on a copy.
    Mesh mesh = *built;
    mesh.paintInOrder = true;
    mesh.patternRepeat = repeat > 0.0f && std::isfinite(repeat) ? repeat : 0.0f;
    return std::make_shared<const Mesh>(std::move(mesh));
}

std::shared_ptr<const Mesh> MeshFactory::Custom(std::vector<Vec3> vertices,
                                                std::vector<std::uint32_t> indices) {
    Mesh mesh;
    mesh.vertices = std::move(vertices);
    // A trailing partial triangle counts as one drop: 8 indices give 6 usable ones and a count of
    // 1.
    std::size_t dropped = indices.size() % 3 == 0 ? 0 : 1;
    std::size_t whole = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        std::size_t n = mesh.vertices.size();
        if (a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    if (dropped > 0) {
        Log::Warning("[Mesh Factory] Dropped " + std::to_string(dropped) +
                     " malformed triangle(s) of a custom mesh");
    }
    mesh.RecalculateBounds();
    return std::make_shared<const Mesh>(std::move(mesh));
}
