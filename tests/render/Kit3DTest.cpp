// The 3D kit: face colours, culling, screen bands, the depth order shared with world
// sprites, and the follow camera's easing.
#include "RenderTestSupport.h"
#include "base/SmoothDamp.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "platform/sdl/SdlMeshBatcher.h"

namespace {

// Builds small draw lists by hand and checks the result, either as pixels read back from an
// OffscreenFixture or as triangles taken straight from SdlMeshBatcher. The drawing tests start
// from PerspectiveList, place meshes with At, and often find their sample points through
// ViewProjection. One test steps Mathf::SmoothDamp alone and draws nothing.
DrawList PerspectiveList() {
    DrawList list;
    list.camera.orthographic = false;
    list.camera.position = {0, 0, -10};
    list.camera.background = Color::Black();
    // Full ambient and a light of zero intensity leave face colours unshaded, so pixels can be
    // compared with the plain colours.
    list.light.ambient = Color::White();
    list.light.intensity = 0.0f;
    return list;
}

// The draw keeps a bare pointer to the mesh, so the mesh must outlive the list that holds the
// draw.
MeshDraw At(const Mesh& mesh, Vec3 position, Color color = Color::White()) {
    MeshDraw d;
    d.mesh = &mesh;
    d.position = position;
    d.color = color;
    return d;
}

// Adds up half the absolute cross product of two edges for each triangle. The absolute value makes
// winding irrelevant, and overlapping triangles count twice.
float CoveredArea(const SdlMeshBatcher& batch) {
    float area = 0.0f;
    const auto& v = batch.vertices();
    const auto& idx = batch.indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        SDL_FPoint a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace

TEST(Kit3DTest, EachFaceKeepsItsOwnColourInOneDraw) {
    MeshBuilder b;
    b.Box({-1, 0, 0}, {1.5f, 1.5f, 1.5f}, Color(1, 0, 0));
    b.Box({1, 0, 0}, {1.5f, 1.5f, 1.5f}, Color(0, 0, 1));
    auto mesh = b.Finish();
    EXPECT_EQ(mesh->faceColors.size() * 3, mesh->indices.size());
    // The boxes are 1.5 wide and centred at x -1 and 1, so the mesh runs from -1.75 to 1.75.
    EXPECT_NEAR(mesh->bounds.extents.x, 1.75f, 1e-4f);

    OffscreenFixture f;
    DrawList list = PerspectiveList();
    list.meshes.push_back(At(*mesh, {0, 0, 0}));
    f.Draw(list);
    // Left half red, right half blue: one mesh, two colours.
    EXPECT_TRUE(f.AtReference(540 - 120, 960).Near({255, 0, 0}, 3)) << f.AtReference(420, 960);
    EXPECT_TRUE(f.AtReference(540 + 120, 960).Near({0, 0, 255}, 3)) << f.AtReference(660, 960);
}

TEST(Kit3DTest, MeshesOutsideTheViewAreSkippedWhole) {
    auto box = MeshFactory::Box();
    DrawList list = PerspectiveList();
    struct Case {
        const char* name;
        Vec3 at;
        bool seen;
    };
    const Case cases[] = {{"ahead", {0, 0, 0}, true},
                          {"behind the eye", {0, 0, -20}, false},
                          {"far to the left", {-60, 0, 0}, false},
                          {"half across the right edge", {3.5f, 0, 0}, true},
                          {"beyond the far plane", {0, 0, 2000}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.meshes = {At(*box, c.at)};
        SdlMeshBatcher batch;
        batch.Build(list, ViewProjection(list.camera), CanvasMapping::Fit(540, 960));
        // A skipped mesh is counted once and yields no triangles. The box half across the edge
        // must be kept, since part of it is still in view.
        EXPECT_EQ(batch.culledMeshCount(), c.seen ? 0u : 1u);
        EXPECT_EQ(batch.triangleCount() > 0, c.seen);
    }
}

TEST(Kit3DTest, BandsCoverExactlyTheSameArea) {
    // A long thin sliver across the screen: its box is huge, its area small.
    auto sliver = MeshFactory::Custom({{-6, -9, 0}, {6, 9, 0}, {6.3f, 9, 0}}, {0, 2, 1});
    DrawList list = PerspectiveList();
    list.meshes = {At(*sliver, {0, 0, 0})};
    SdlMeshBatcher whole;
    // Height zero turns banding off and gives the uncut reference; the second batcher keeps its
    // default height.
    whole.SetBandHeight(0.0f);
    whole.Build(list, ViewProjection(list.camera), CanvasMapping::Fit(540, 960));
    SdlMeshBatcher banded;
    banded.Build(list, ViewProjection(list.camera), CanvasMapping::Fit(540, 960));
    ASSERT_LE(whole.triangleCount(), 2u);  // cut to the view at most once
    // Without this check, the area comparison would also pass if no bands were cut at all.
    EXPECT_GT(banded.triangleCount(), 10u);
    // A lost piece would lower the banded sum and an overlap would raise it, so a match within 0.1
    // percent rules out both.
    EXPECT_NEAR(CoveredArea(banded), CoveredArea(whole), CoveredArea(whole) * 1e-3f);
}

TEST(Kit3DTest, WorldSpritesShareTheDepthOrderOfMeshes) {
    auto box = MeshFactory::Box({2, 2, 2});
    OffscreenFixture f;
    DrawList list = PerspectiveList();
    list.meshes.push_back(At(*box, {0, 0, 0}, Color(1, 0, 0)));
    SpriteDraw behind;
    behind.position = {0, 0, 3};
    behind.size = {4, 4};
    behind.tint = Color(0, 1, 0);
    SpriteDraw before;
    before.position = {1, 0, -3};
    before.size = {0.5f, 0.5f};
    before.tint = Color(0, 0, 1);
    list.Add(behind);
    list.Add(before);
    f.Draw(list);
    ViewProjection view(list.camera);
    Vec3 centre = view.WorldToScreen({0, 0, -1});
    // This point lies on the green sprite, whose half size is 2, but clear of the box's outline:
    // 1.8 / 13 is about 0.138 from the view axis, while the box's front face ends at 1 / 9, about
    // 0.111.
    Vec3 edge = view.WorldToScreen({1.8f, 1.8f, 3});
    Vec3 front = view.WorldToScreen({1, 0, -3});
    EXPECT_TRUE(f.AtReference(centre.x, centre.y).Near({255, 0, 0}, 3))
        << "the sprite behind the box must not cover it";
    EXPECT_TRUE(f.AtReference(edge.x, edge.y).Near({0, 255, 0}, 3));
    EXPECT_TRUE(f.AtReference(front.x, front.y).Near({0, 0, 255}, 3))
        << "the sprite in front of the box must cover it";
}

TEST(Kit3DTest, SmoothDampReachesItsGoalWithoutOvershootAtAnyFrameLength) {
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 0.25f}) {
        SCOPED_TRACE(dt);
        // The velocity v carries over from step to step, and the highest value catches an
        // overshoot that the final x would no longer show.
        float x = 0.0f, v = 0.0f, highest = 0.0f;
        // Two seconds are ten smoothing times of 0.2. The 0.25 step is longer than the smoothing
        // time itself, so it tests the coarse end.
        for (float t = 0.0f; t < 2.0f; t += dt) {
            x = Mathf::SmoothDamp(x, 10.0f, v, 0.2f, dt);
            highest = std::max(highest, x);
        }
        EXPECT_LE(highest, 10.0f);
        EXPECT_NEAR(x, 10.0f, 0.05f);
    }
}

TEST(Kit3DTest, FacesSharingAnEdgeLeaveNoCrackWhenCutIntoBands) {
    // A disc of thin wedges around an off-grid centre, filling most of the screen: every
    // wedge is cut into bands, and each shared edge is cut from both of its faces.
    MeshBuilder b;
    const Vec3 centre{0.137f, 0.071f, 0};
    const int wedges = 14;
    for (int i = 0; i < wedges; ++i) {
        float a0 = 2.0f * Mathf::PI * i / wedges;
        float a1 = 2.0f * Mathf::PI * (i + 1) / wedges;
        b.Triangle(centre, centre + Vec3(std::cos(a0), std::sin(a0), 0) * 3.1f,
                   centre + Vec3(std::cos(a1), std::sin(a1), 0) * 3.1f, {0, 0, -1}, Color(1, 1, 0));
    }
    auto disc = b.Finish();
    OffscreenFixture f;
    DrawList list = PerspectiveList();
    list.meshes = {At(*disc, {0, 0, 0})};
    f.Draw(list);
    ViewProjection view(list.camera);
    Vec3 middle = view.WorldToScreen(centre);
    // The disc's rim is made of straight chords, whose middles are only 3.1 * cos(pi / 14), about
    // 3.02, from the centre. Sampling out to 2.9 stays inside them, so the rim is not mistaken for
    // a hole.
    float radius = view.WorldToScreen(centre + Vec3(2.9f, 0, 0)).x - middle.x;
    int holes = 0;
    int inside = 0;
    for (float y = middle.y - radius; y <= middle.y + radius; y += 2.0f) {
        for (float x = middle.x - radius; x <= middle.x + radius; x += 2.0f) {
            if ((x - middle.x) * (x - middle.x) + (y - middle.y) * (y - middle.y) >
                radius * radius) {
                continue;
            }
            ++inside;
            holes += f.AtReference(x, y).Near({255, 255, 0}, 3) ? 0 : 1;
        }
    }
    // Guards against passing with no holes merely because too few points were sampled.
    ASSERT_GT(inside, 100000);
    EXPECT_EQ(holes, 0) << "the background shows through between the wedges";
}
