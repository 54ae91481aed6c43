// Ray casts and sphere overlaps as the road probes and the gem placer use them, and the
// mesh collider they often hit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "base/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace {

// Checks what rays, sphere overlaps and mesh colliders report, against a small world that SetUp
// builds anew for each test. Queries go through the static Physics calls, while the objects come
// from the PhysicsScene builders. Several tests query before any frame has run, so colliders must
// be found as soon as they are added or changed. Tests about resting or solid meshes run frames
// first and then read where the body came to lie. RayCases and RefusedMeshes inherit the same
// scene and run one test body over a table of cases.
class PhysicsQueries : public PhysicsScene {
protected:
    // Floor top at y = 0.5, a trigger slab between y = 1.75 and 2.25 above it.
    void SetUp() override {
        floor = &Floor();
        GameObject& zone = Object("Zone", {0, 2, 0});
        trigger = zone.AddComponent<BoxCollider>();
        trigger->size = {4, 0.5f, 4};
        trigger->isTrigger = true;
    }
    GameObject* floor = nullptr;
    BoxCollider* trigger = nullptr;
};

// A ray that says nothing about triggers passes through them. From y = 5 the floor top at 0.5 is
// 4.5 away, whereas stopping at the slab's top at 2.25 would give 2.75.
TEST_F(PhysicsQueries, ARayDownHitsTheFloorThroughATrigger) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    EXPECT_NEAR(hit.point.y, 0.5f, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &floor->transform());

    // The same after the world has stepped, and with a direction that is not unit length.
    Frames(3);
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -7, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
}

// The distance and object fields are read only when hits is true, so rows that expect a miss fill
// them with 0 and an empty name.
struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    QueryTriggerInteraction triggers;
    bool hits;
    float distance;
    const char* object;
};

class RayCases : public PhysicsQueries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, HitOrMissAsExpected) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool hits = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.triggers);
    // This has to be an ASSERT: if the ray missed where a hit was expected, the test must end
    // before it relies on what the hit holds.
    ASSERT_EQ(hits, c.hits);
    if (hits) {
        EXPECT_NEAR(hit.distance, c.distance, 0.01f);
        EXPECT_EQ(hit.transform->gameObject().name(), c.object);
    }
}

using Q = QueryTriggerInteraction;
// TooShort ends at y = 0.6 and JustLongEnough at 0.4, on either side of the floor top at 0.5.
// Sideways starts at x = -20 and meets the slab's edge at -5, hence 15. A zero direction counts as
// a miss. The case names become test name suffixes, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayCases,
    ::testing::Values(
        RayCase{
            "StopsAtTriggerWhenAsked", {0, 5, 0}, {0, -1, 0}, 10, Q::Collide, true, 2.75f, "Zone"},
        RayCase{"TooShort", {0, 5, 0}, {0, -1, 0}, 4.4f, Q::Ignore, false, 0, ""},
        RayCase{"JustLongEnough", {0, 5, 0}, {0, -1, 0}, 4.6f, Q::Ignore, true, 4.5f, "Floor"},
        RayCase{"PointingAway", {0, 5, 0}, {0, 1, 0}, 100, Q::Collide, false, 0, ""},
        RayCase{"NoDirection", {0, 5, 0}, {0, 0, 0}, 100, Q::Collide, false, 0, ""},
        RayCase{"Sideways", {-20, 0, 0}, {1, 0, 0}, 100, Q::Ignore, true, 15.0f, "Floor"}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

// No frame runs in this test, so both adding the crate and switching it off must reach the world
// before the next query. The crate's top is at 4.5, which is 5.5 below the ray's start.
TEST_F(PhysicsQueries, ARayReachesABodyMadeThisFrameAndMissesOneSwitchedOff) {
    GameObject& crate = Object("Crate", {0, 4, 0});
    crate.AddComponent<BoxCollider>();
    auto* rb = crate.AddComponent<Rigidbody>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.5f, 0.01f);
    EXPECT_EQ(hit.rigidbody, rb);

    crate.SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform, &floor->transform());
}

TEST_F(PhysicsQueries, OverlapSphereFindsTriggersUnlessToldNot) {
    // As the gem placer counts the anchors near a spot.
    for (int i = 0; i < 3; ++i) {
        GameObject& anchor = Object("Anchor" + std::to_string(i), {10.0f + i * 2.0f, 10, 0});
        auto* sphere = anchor.AddComponent<SphereCollider>();
        sphere->radius = 0.5f;
        sphere->isTrigger = true;
    }
    std::vector<Collider*> near = Physics::OverlapSphere({11, 10, 0}, 2.0f);
    ASSERT_EQ(near.size(), 2u);  // the third is 3 away with radius 0.5
    // Both anchors are 1 away from the centre, so distance cannot decide between them. These two
    // checks rely on the order in which the overlap returns its colliders.
    EXPECT_EQ(near[0]->gameObject().name(), "Anchor0");
    EXPECT_EQ(near[1]->gameObject().name(), "Anchor1");
    EXPECT_TRUE(Physics::OverlapSphere({11, 10, 0}, 2.0f, QueryTriggerInteraction::Ignore).empty());

    // The sphere spans y = 0.4 to 1.4, so it dips into the floor (top 0.5) but stays below the
    // trigger slab, which starts at 1.75. Raised to 1.1 its lowest point is 0.6 and it touches
    // nothing.
    std::vector<Collider*> ground = Physics::OverlapSphere({0, 0.9f, 0}, 0.5f);
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0], floor->GetComponent<BoxCollider>());
    EXPECT_TRUE(Physics::OverlapSphere({0, 1.1f, 0}, 0.5f).empty());
}

TEST_F(PhysicsQueries, CapsulesLieAlongTheirAxis) {
    GameObject& log = Object("Log", {30, 0, 0});
    auto* capsule = log.AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    // The height includes the round caps: half of 4 reaches 2 to each side of x = 30, so a ray
    // from x = 20 travels 8.
    capsule->height = 4.0f;
    capsule->direction = 0;  // along x: spans 28 .. 32
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 0.01f);
    // x = 31.5 is where the straight part ends and the cap begins (2 - 0.5 = 1.5 from the centre).
    // The surface there is still the full 0.5 high, giving 5 - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast({31.5f, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
}

// ---------------------------------------------------------------------------
// Mesh colliders
// ---------------------------------------------------------------------------

std::vector<Vec3> Quad(float half) {
    // A flat square at y = 0, with corners 0 to 3 in order around the edge. The index lists in the
    // tests depend on this order.
    return {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
}

TEST_F(PhysicsQueries, AStaticMeshIsSolidGround) {
    GameObject& ground = Object("Ground", {40, 0, 0});
    auto* mesh = ground.AddComponent<MeshCollider>();
    // Both triangles are wound so that their normal, by the right-hand rule, points up at the
    // falling ball. At x = 40 the ground is far from the fixture's floor, so only the mesh can
    // hold the ball.
    ASSERT_TRUE(mesh->SetMesh(Quad(5), {0, 2, 1, 0, 3, 2}));
    GameObject& ball = Ball("Ball", {40, 3, 0});
    auto* notes = ball.AddComponent<Notices>();
    Frames(120);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(notes->Count("CollisionEnter Ground"), 1);
}

TEST_F(PhysicsQueries, AMeshOnARigidbodyUsesItsHull) {
    GameObject& rock = Object("Rock", {0, 4, 0});
    auto* mesh = rock.AddComponent<MeshCollider>();
    // A tetrahedron's four corners, with only one face given: the hull is still solid.
    ASSERT_TRUE(mesh->SetMesh(
        {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0, -0.5f, 0.5f}, {0, 0.5f, 0}}, {0, 1, 2}));
    // The body is added after the mesh was set, so the collider has to change over to the hull at
    // this point. The base is 0.5 below the rock's origin, which puts it at 0.5 + 0.5 = 1.0 when
    // resting.
    rock.AddComponent<Rigidbody>();
    Frames(120);
    EXPECT_NEAR(rock.transform().position().y, 1.0f, 0.05f);  // its flat base rests on the floor
}

struct MeshCase {
    const char* name;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

class RefusedMeshes : public PhysicsQueries, public ::testing::WithParamInterface<MeshCase> {};

// A refused mesh must return false, log exactly one line and leave the earlier mesh in place, both
// in the collider and in the world that the ray tests.
TEST_P(RefusedMeshes, KeepTheOldMeshAndSayWhy) {
    GameObject& ground = Object("Ground", {40, 0, 0});
    auto* mesh = ground.AddComponent<MeshCollider>();
    ASSERT_TRUE(mesh->SetMesh(Quad(5), {0, 2, 1, 0, 3, 2}));
    std::vector<std::string> lines;
    Log::SetCapture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(mesh->SetMesh(GetParam().vertices, GetParam().indices));
    // The capture writes into a local vector, so it is cleared before the first ASSERT that could
    // leave the test early. Otherwise later log lines would go to a vector that no longer exists.
    Log::SetCapture({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[Physics] Mesh refused"), std::string::npos);
    EXPECT_EQ(mesh->vertices().size(), 4u);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({40, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, mesh);
}

// Quad has indices 0 to 3, so 4 is the first one past the end. Four indices are one triangle and a
// leftover, and the last case has valid indices but a NaN coordinate.
INSTANTIATE_TEST_SUITE_P(
    Meshes, RefusedMeshes,
    ::testing::Values(MeshCase{"IndexPastTheEnd", Quad(1), {0, 1, 4}},
                      MeshCase{"NegativeIndex", Quad(1), {0, -1, 2}},
                      MeshCase{"PartTriangle", Quad(1), {0, 1, 2, 3}},
                      MeshCase{"VertexNotANumber", {{0, 0, 0}, {NAN, 0, 0}, {0, 0, 1}}, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

}  // namespace
