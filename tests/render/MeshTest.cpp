// Solid shapes: closed and wound outwards, and drawn with culling, clipping and the
// painter's order the way the 3D scenes need.
#include <map>
#include <tuple>

#include "RenderTestSupport.h"
#include "base/Log.h"
#include "engine/render/MeshFactory.h"

namespace {

using Key = std::tuple<long, long, long>;
// Checks the triangles that MeshFactory produces, then draws meshes through OffscreenFixture and
// reads single pixels back. KeyOf rounds positions to thousandths, so separate vertices at the
// same place match in the edge map. The drawing tests fill a DrawList by hand; a MeshDraw holds a
// bare mesh pointer, so each mesh is kept in a local until its frame is drawn.
Key KeyOf(const Vec3& v) {
    return {std::lround(v.x * 1000), std::lround(v.y * 1000), std::lround(v.z * 1000)};
}

// The closed flag picks the checks: outward normals and paired edges for a solid, upward normals
// for an open sheet, whose border edges have no partner.
struct ShapeCase {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    bool closed;
};

TEST(MeshFactoryTest, ShapesAreWoundOutwardAndClosed) {
    const ShapeCase shapes[] = {
        {"box", MeshFactory::Box({2, 1, 3}), true},
        {"cylinder", MeshFactory::Cylinder(0.5f, 2.0f, 12), true},
        {"ramp", MeshFactory::Ramp({1, 1, 2}), true},
        {"plane", MeshFactory::Plane({4, 6}, 3, 2), false},
    };
    for (const ShapeCase& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const Mesh& m = *shape.mesh;
        ASSERT_EQ(m.indices.size() % 3, 0u);
        ASSERT_FALSE(m.indices.empty());
        Vec3 centre;
        for (const Vec3& v : m.vertices) {
            // The mean of the vertices lies inside a convex solid, so each outward normal must
            // point away from it. A concave shape could fail this check even when wound correctly.
            centre += v / static_cast<float>(m.vertices.size());
        }
        // Each directed edge must meet its reverse exactly once: no holes, one winding.
        std::map<std::pair<Key, Key>, int> edges;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const Vec3& a = m.vertices[m.indices[t]];
            const Vec3& b = m.vertices[m.indices[t + 1]];
            const Vec3& c = m.vertices[m.indices[t + 2]];
            Vec3 n = Mesh::FaceNormal(a, b, c);
            Vec3 faceCentre = (a + b + c) / 3.0f;
            if (shape.closed) {
                EXPECT_GT(Vec3::Dot(n, faceCentre - centre), 0.0f) << "triangle " << t / 3;
            } else {
                EXPECT_GT(n.y, 0.99f);
            }
            // Neighbours with the same winding run along their shared edge in opposite directions,
            // a to b in one and b to a in the other. A flipped triangle makes one direction count
            // twice, and a hole leaves an edge without its reverse.
            ++edges[{KeyOf(a), KeyOf(b)}];
            ++edges[{KeyOf(b), KeyOf(c)}];
            ++edges[{KeyOf(c), KeyOf(a)}];
        }
        if (shape.closed) {
            for (const auto& [edge, count] : edges) {
                EXPECT_EQ(count, 1);
                EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
            }
        }
    }
}

TEST(MeshFactoryTest, CustomMeshDropsBrokenTriangles) {
    int warnings = 0;
    Log::SetCapture(
        [&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning ? 1 : 0; });
    // Of the eight indices, 0 1 2 is kept, 0 1 7 names a vertex beyond the three given, and 2 1 is
    // an incomplete triangle. Both faults together give a single warning.
    auto mesh = MeshFactory::Custom({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 1, 7, 2, 1});
    // The capture refers to the local counter, so it must be removed before the test returns.
    Log::SetCapture({});
    EXPECT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(warnings, 1);
}

// A square facing the camera or away from it, in the middle of the screen.
std::shared_ptr<const Mesh> Square(bool facingCamera) {
    // Both lists cover the same two triangles; swapping the last two indices of each one reverses
    // its winding.
    std::vector<std::uint32_t> idx = facingCamera ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}
                                                  : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2};
    return MeshFactory::Custom({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, idx);
}

TEST(MeshDrawTest, BackFacesAreCulledThroughEitherLens) {
    for (bool ortho : {true, false}) {
        for (bool facing : {true, false}) {
            // A scale of -1 in x reverses the winding on screen yet must not change what is
            // visible. A scale of -1 in z moves no vertex, as all have z 0, yet must flip it.
            // Culling therefore cannot go by the screen winding alone.
            for (Vec3 scale : {Vec3(1, 1, 1), Vec3(-1, 1, 1), Vec3(1, 1, -1)}) {
                SCOPED_TRACE(::testing::Message() << "ortho " << ortho << ", facing " << facing
                                                  << ", scale " << scale.x << " " << scale.z);
                OffscreenFixture fx;
                auto mesh = Square(facing);
                DrawList list;
                list.camera.orthographic = ortho;
                MeshDraw d;
                d.mesh = mesh.get();
                d.scale = scale;
                d.color = Color(0, 1, 0);
                d.lit = false;
                list.meshes.push_back(d);
                fx.Draw(list);
                // Mirrored through its own plane, the square's front becomes its back;
                // mirrored sideways it still faces the same way.
                bool visible = facing != (scale.z < 0);
                EXPECT_EQ(fx.AtReference(540, 960),
                          visible ? (Rgb{0, 255, 0}) : DefaultBackground());
            }
        }
    }
}

TEST(MeshDrawTest, FacesAreShadedByTheLight) {
    struct Case {
        const char* name;
        Vec3 lightDirection;
        float expectedFactor;  // of the base colour, on top of ambient
    };
    // The square faces -z, so the factor is the z part of the light's direction, floored at zero.
    // (0, -sqrt(3), 1) has length 2, which makes its z part 0.5.
    const Case cases[] = {
        {"head on", {0, 0, 1}, 1.0f},
        {"from the side", {1, 0, 0}, 0.0f},
        {"from behind", {0, 0, -1}, 0.0f},
        {"at sixty degrees", Vec3(0, -std::sqrt(3.0f), 1).Normalized(), 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenFixture fx;
        auto mesh = Square(true);
        DrawList list;
        list.light.direction = c.lightDirection;
        list.light.ambient = Color(0.2f, 0.2f, 0.2f);
        MeshDraw d;
        d.mesh = mesh.get();
        d.color = Color(0.5f, 1.0f, 0.8f);
        list.meshes.push_back(d);
        fx.Draw(list);
        // At sixty degrees k is 0.2 + 0.5 = 0.7, so the base colour (0.5, 1.0, 0.8) is expected as
        // (0.35, 0.7, 0.56).
        float k = 0.2f + c.expectedFactor;
        Rgb expected = Rgb::Of({0.5f * k, 1.0f * k, 0.8f * k});
        EXPECT_TRUE(fx.AtReference(540, 960).Near(expected)) << fx.AtReference(540, 960);
    }
}

TEST(MeshDrawTest, GroundThroughTheCameraIsCutAtTheNearPlane) {
    OffscreenFixture fx;
    // The plane reaches 200 units behind the camera as well as ahead, so its triangles cross the
    // near plane. Dropping them whole would lose the ground at the camera's feet.
    auto ground = MeshFactory::Plane({400, 400});
    DrawList list;
    list.camera.orthographic = false;
    list.camera.position = {0, 2, 0};
    list.camera.rotation = Quat::Euler(5, 0, 0);
    MeshDraw d;
    d.mesh = ground.get();
    d.color = Color(0, 0.6f, 0);
    d.lit = false;
    list.meshes.push_back(d);
    fx.Draw(list);
    // Green 0.6 * 255 is 153. The camera tilts down by only five degrees, so the horizon stays in
    // view and the top of the screen shows background.
    EXPECT_EQ(fx.AtReference(540, 1900), (Rgb{0, 153, 0}));
    EXPECT_EQ(fx.AtReference(540, 20), DefaultBackground());
}

TEST(MeshDrawTest, LowerSortingOrderStaysUnderneath) {
    // A long road whose near triangle sorts in front of the car far down it.
    auto road = MeshFactory::Plane({6, 60});
    auto box = MeshFactory::Box();
    auto draw = [&](int roadOrder) {
        OffscreenFixture fx;
        DrawList list;
        list.camera.orthographic = false;
        list.camera.position = {0, 6, -12};
        list.camera.rotation = Quat::Euler(20, 0, 0);
        MeshDraw r;
        r.mesh = road.get();
        r.position = {0, 0, 18};
        r.color = Color(0.3f, 0.3f, 0.3f);
        r.lit = false;
        r.sortingOrder = roadOrder;
        MeshDraw car;
        car.mesh = box.get();
        car.position = {0, 0.5f, 30};
        car.scale = {3, 1, 1};
        car.color = Color(1, 0, 0);
        car.lit = false;
        // The car is listed first, so it cannot end up on top merely by being added last.
        list.meshes = {car, r};
        fx.Draw(list);
        Vec3 s = ViewProjection(list.camera).WorldToScreen({0, 0.5f, 29.5f});
        return fx.AtReference(s.x, s.y);
    };
    // With equal orders the road has to hide the car; otherwise the check with -1 would pass
    // without the order doing any work.
    ASSERT_NE(draw(0), (Rgb{255, 0, 0})) << "the scene no longer needs the order";
    EXPECT_EQ(draw(-1), (Rgb{255, 0, 0}));
}

TEST(MeshDrawTest, EmptyOrBrokenMeshesDrawNothing) {
    OffscreenFixture fx;
    Mesh broken;
    broken.vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 5 is beyond the two vertices, and the trailing 0 1 is no full triangle. The mesh is
    // filled in directly because MeshFactory::Custom would drop both before they reached the
    // renderer.
    broken.indices = {0, 1, 5, 0, 1};
    Mesh flat;
    // Three points on one line enclose no area, so the triangle has no normal and nothing to fill.
    flat.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    flat.indices = {0, 1, 2};
    DrawList list;
    MeshDraw d;
    list.meshes.push_back(d);  // no mesh at all
    d.mesh = &broken;
    list.meshes.push_back(d);
    d.mesh = &flat;
    list.meshes.push_back(d);
    fx.Draw(list);
    EXPECT_EQ(fx.renderer->lastTriangleCount(), 0u);
    EXPECT_EQ(fx.AtReference(540, 960), DefaultBackground());
}

}  // namespace
