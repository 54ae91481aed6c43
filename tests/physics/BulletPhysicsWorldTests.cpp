// The physics world on its own: which pairs meet, how pushes are read, what it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/bullet/BulletPhysicsWorld.h"

namespace {

// One step in seconds. The expected speeds below are built from it, so they follow if it changes.
constexpr float kDt = 0.02f;

// Nothing is checked here, so the refusal tests can use the same helper to build a sphere with a
// negative radius.
ShapeDesc Sphere(float radius) {
    ShapeDesc s;
    s.type = ShapeDesc::Type::Sphere;
    s.radius = radius;
    return s;
}

// The sizes are half extents: {0.5, 0.5, 0.5} gives a cube with sides of length 1, whose faces lie
// 0.5 from its centre.
ShapeDesc Box(Vec3 half) {
    ShapeDesc s;
    s.type = ShapeDesc::Type::Box;
    s.halfExtents = half;
    return s;
}

// Builds a body from its kind, place and shapes; the other settings keep their defaults, mass
// among them.
BodyDesc Body(BodyKind kind, Vec3 at, std::vector<ShapeDesc> shapes, bool trigger = false) {
    BodyDesc d;
    d.settings.kind = kind;
    // Zero does not hold a body still: the push tests expect an angular speed of 5 from a body
    // built with it.
    d.settings.maxAngularSpeed = 0.0f;
    d.isTrigger = trigger;
    d.pose.position = at;
    d.shapes = std::move(shapes);
    return d;
}

// The two ids may be given in either order. A null result means that the pair reported nothing in
// the last step. The pointer leads into the world's own event list, so it is used before the next
// Step.
const PhysicsPairEvent* FindEvent(const BulletPhysicsWorld& world, PhysicsBodyId a,
                                  PhysicsBodyId b) {
    for (const PhysicsPairEvent& e : world.PairEvents()) {
        if ((e.bodyA == a && e.bodyB == b) || (e.bodyA == b && e.bodyB == a)) {
            return &e;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Which pairs meet
// ---------------------------------------------------------------------------

struct PairRule {
    // Also the name of the generated test, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    BodyKind kindA;
    bool triggerA;
    BodyKind kindB;
    bool triggerB;
    bool meets;
};

class PairRules : public ::testing::TestWithParam<PairRule> {};

// The two spheres of radius 0.5 lie 0.3 apart, so they overlap deeply and only the kinds and
// trigger flags can decide whether the pair is reported. Gravity is off so that nothing else moves
// them.
TEST_P(PairRules, OverlappingBodiesReportExactlyWhenTheRulesSaySo) {
    const PairRule& rule = GetParam();
    BulletPhysicsWorld world;
    world.SetGravity({0, 0, 0});
    PhysicsBodyId a = world.CreateBody(Body(rule.kindA, {0, 0, 0}, {Sphere(0.5f)}, rule.triggerA));
    PhysicsBodyId b =
        world.CreateBody(Body(rule.kindB, {0.3f, 0, 0}, {Sphere(0.5f)}, rule.triggerB));
    world.Step(kDt);

    const PhysicsPairEvent* e = FindEvent(world, a, b);
    // The checks further down read the event, so a pair that should not meet ends the test here.
    if (!rule.meets) {
        EXPECT_EQ(e, nullptr);
        return;
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->phase, PairPhase::Begin);
    EXPECT_EQ(e->trigger, rule.triggerA || rule.triggerB);
    // Contact points come with solid pairs and are absent from trigger pairs, so exactly one of
    // the two holds.
    EXPECT_EQ(e->points.empty(), e->trigger);
}

using K = BodyKind;
// The table comes down to two rules. A solid pair meets only if at least one body is dynamic. A
// pair with a trigger meets unless both bodies are static, so a kinematic trigger reports even a
// static wall.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PairRules,
    ::testing::Values(
        PairRule{"DynamicOnStatic", K::Dynamic, false, K::Static, false, true},
        PairRule{"DynamicOnDynamic", K::Dynamic, false, K::Dynamic, false, true},
        PairRule{"KinematicOnDynamic", K::Kinematic, false, K::Dynamic, false, true},
        PairRule{"KinematicOnStatic", K::Kinematic, false, K::Static, false, false},
        PairRule{"KinematicOnKinematic", K::Kinematic, false, K::Kinematic, false, false},
        PairRule{"StaticTriggerOnStatic", K::Static, true, K::Static, false, false},
        PairRule{"StaticTriggerOnStaticTrigger", K::Static, true, K::Static, true, false},
        PairRule{"StaticTriggerOnKinematic", K::Static, true, K::Kinematic, false, true},
        PairRule{"StaticTriggerOnDynamic", K::Static, true, K::Dynamic, false, true},
        PairRule{"KinematicTriggerOnStatic", K::Kinematic, true, K::Static, false, true},
        PairRule{"KinematicTriggerOnStaticTrigger", K::Kinematic, true, K::Static, true, true},
        PairRule{"DynamicTriggerOnStatic", K::Dynamic, true, K::Static, false, true}),
    [](const ::testing::TestParamInfo<PairRule>& info) { return std::string(info.param.name); });

// Follows one pair through its whole life, with one Step for each phase: Begin, Stay, End, then no
// event at all.
TEST(BulletPhysicsWorld, PairsBeginStayAndEndAsBodiesMeetAndPart) {
    BulletPhysicsWorld world;
    world.SetGravity({0, 0, 0});
    PhysicsBodyId wall = world.CreateBody(Body(K::Static, {0, 0, 0}, {Box({0.5f, 0.5f, 0.5f})}));
    // The box face is at x = 0.5 and the ball reaches back to 0.9 - 0.5 = 0.4, so they overlap by
    // 0.1.
    PhysicsBodyId ball = world.CreateBody(Body(K::Dynamic, {0.9f, 0, 0}, {Sphere(0.5f)}));

    world.Step(kDt);
    ASSERT_NE(FindEvent(world, wall, ball), nullptr);
    EXPECT_EQ(FindEvent(world, wall, ball)->phase, PairPhase::Begin);
    // The normal on B (the ball, the higher id) points toward A (the wall).
    const PhysicsPairEvent& begin = *FindEvent(world, wall, ball);
    ASSERT_EQ(begin.bodyA, wall);
    ASSERT_FALSE(begin.points.empty());
    EXPECT_NEAR(begin.points[0].normalOnB.x, -1.0f, 1e-3f);

    world.Step(kDt);
    ASSERT_NE(FindEvent(world, wall, ball), nullptr);
    EXPECT_EQ(FindEvent(world, wall, ball)->phase, PairPhase::Stay);

    // Moving the ball away does not report anything by itself; the End appears with the next Step.
    world.SetPose(ball, {{5, 0, 0}, {}});
    world.Step(kDt);
    ASSERT_NE(FindEvent(world, wall, ball), nullptr);
    EXPECT_EQ(FindEvent(world, wall, ball)->phase, PairPhase::End);

    // End is reported for a single step, after which the pair is forgotten.
    world.Step(kDt);
    EXPECT_EQ(FindEvent(world, wall, ball), nullptr);
}

// Code that pairs each Begin with an End must clean up by itself when it destroys a body, because
// no End will come for it.
TEST(BulletPhysicsWorld, DestroyingABodyDropsItsPairsWithoutAnEnd) {
    BulletPhysicsWorld world;
    world.SetGravity({0, 0, 0});
    PhysicsBodyId wall = world.CreateBody(Body(K::Static, {0, 0, 0}, {Box({0.5f, 0.5f, 0.5f})}));
    PhysicsBodyId ball = world.CreateBody(Body(K::Dynamic, {0.9f, 0, 0}, {Sphere(0.5f)}));
    world.Step(kDt);
    ASSERT_NE(FindEvent(world, wall, ball), nullptr);

    world.DestroyBody(ball);
    world.Step(kDt);
    EXPECT_TRUE(world.PairEvents().empty());
    EXPECT_FALSE(world.HasBody(ball));
    // Only the ball is gone; the wall it touched stays in the world.
    EXPECT_EQ(world.BodyCount(), 1);
}

// A world whose last body has gone is stepped for nothing; bodies that come back later
// must fall, touch and report exactly as in a world that was never emptied.
TEST(BulletPhysicsWorld, AWorldLeftEmptyStepsOnAsAFreshOne) {
    // Runs the same fall in whichever world it is given and records the phase of each step that
    // has an event. The floor's top is at y = 0.5 and the ball's underside starts at 1.1, so it
    // falls 0.6 before touching. Forty steps cover 0.8 seconds.
    auto drop = [](BulletPhysicsWorld& world, std::vector<PairPhase>& phases) {
        PhysicsBodyId floor =
            world.CreateBody(Body(K::Static, {0, 0, 0}, {Box({2.0f, 0.5f, 2.0f})}));
        PhysicsBodyId ball = world.CreateBody(Body(K::Dynamic, {0.3f, 1.6f, 0}, {Sphere(0.5f)}));
        for (int i = 0; i < 40; ++i) {
            world.Step(kDt);
            const PhysicsPairEvent* e = FindEvent(world, floor, ball);
            if (e) {
                phases.push_back(e->phase);
            }
        }
        return world.GetPose(ball);
    };
    BulletPhysicsWorld fresh;
    std::vector<PairPhase> freshPhases;
    const PhysicsPose expected = drop(fresh, freshPhases);
    // Without a contact in the fresh world, two empty lists would match and the comparison below
    // would prove nothing.
    ASSERT_FALSE(freshPhases.empty());

    // This world first gets a touching pair, so any contact state left behind by the destroyed
    // bodies would have a chance to show up in the later fall.
    BulletPhysicsWorld emptied;
    PhysicsBodyId wall = emptied.CreateBody(Body(K::Static, {0, 0, 0}, {Box({0.5f, 0.5f, 0.5f})}));
    PhysicsBodyId ball = emptied.CreateBody(Body(K::Dynamic, {0.9f, 0, 0}, {Sphere(0.5f)}));
    emptied.Step(kDt);
    ASSERT_FALSE(emptied.PairEvents().empty());
    emptied.DestroyBody(ball);
    emptied.DestroyBody(wall);
    // With no bodies left the steps must not report the old pair, neither as Stay nor as a late
    // End.
    for (int i = 0; i < 10; ++i) {
        emptied.Step(kDt);
        EXPECT_TRUE(emptied.PairEvents().empty());
    }
    std::vector<PairPhase> phases;
    const PhysicsPose after = drop(emptied, phases);
    EXPECT_EQ(after.position, expected.position);
    EXPECT_EQ(after.rotation, expected.rotation);
    EXPECT_EQ(phases, freshPhases);
}

TEST(BulletPhysicsWorld, ContactsNameTheShapeOfACompoundBody) {
    BulletPhysicsWorld world;
    world.SetGravity({0, 0, 0});
    ShapeDesc far = Sphere(0.2f);
    far.local.position = {-5, 0, 0};
    ShapeDesc near = Box({0.5f, 0.5f, 0.5f});
    // The order in this list gives the shape indices: far is 0 and near is 1. The touched shape is
    // put second so that an index always reported as 0 would fail.
    PhysicsBodyId wall = world.CreateBody(Body(K::Static, {0, 0, 0}, {far, near}));
    PhysicsBodyId ball = world.CreateBody(Body(K::Dynamic, {0.9f, 0, 0}, {Sphere(0.5f)}));
    world.Step(kDt);

    const PhysicsPairEvent* e = FindEvent(world, wall, ball);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->shapeA, 1);
    EXPECT_EQ(e->shapeB, 0);

    PhysicsRayHit hit;
    // The ray drops from y = 5 onto the far sphere, whose top is at y = 0.2, so it travels 4.8. It
    // hits the same body as the ball did, but through the other shape.
    ASSERT_TRUE(world.Raycast({-5, 5, 0}, {0, -1, 0}, 10, false, hit));
    EXPECT_EQ(hit.body, wall);
    EXPECT_EQ(hit.shapeIndex, 0);
    EXPECT_NEAR(hit.distance, 4.8f, 0.01f);
}

// ---------------------------------------------------------------------------
// Pushes
// ---------------------------------------------------------------------------

struct PushCase {
    const char* name;
    ForceMode mode;
    float expectedLinear;   // Δv from (4, 0, 0) on a body of mass 2 in one step
    float expectedAngular;  // Δω from (0, 0, 1) on the same ball (inertia 0.2)
};

class Pushes : public ::testing::TestWithParam<PushCase> {};

// The push and the twist are given once, before a single Step, so the speeds read afterwards are
// the change that one step makes from rest.
TEST_P(Pushes, ModesScaleByMassAndStepAsTheyShould) {
    const PushCase& c = GetParam();
    BulletPhysicsWorld world;
    world.SetGravity({0, 0, 0});
    BodyDesc desc = Body(K::Dynamic, {0, 0, 0}, {Sphere(0.5f)});
    // A solid sphere's inertia is 2/5 of mass times radius squared: 0.4 * 2 * 0.25 = 0.2, the
    // figure used in the table.
    desc.settings.mass = 2.0f;
    PhysicsBodyId ball = world.CreateBody(desc);

    world.ApplyForce(ball, {4, 0, 0}, c.mode);
    world.ApplyTorque(ball, {0, 0, 1}, c.mode);
    world.Step(kDt);

    EXPECT_NEAR(world.GetLinearVelocity(ball).x, c.expectedLinear, 1e-4f);
    EXPECT_NEAR(world.GetAngularVelocity(ball).z, c.expectedAngular, 1e-3f);
    // A push along x must not leak into another axis.
    EXPECT_NEAR(world.GetLinearVelocity(ball).y, 0.0f, 1e-6f);
}

// Force and Impulse are divided by mass or inertia, the other two are not; Force and Acceleration
// are also multiplied by the step. For the push of 4 this gives 0.04, 0.08, 2 and 4, and for the
// twist of 1 it gives 0.1, 0.02, 5 and 1.
INSTANTIATE_TEST_SUITE_P(
    Modes, Pushes,
    ::testing::Values(PushCase{"Force", ForceMode::Force, 4.0f / 2.0f * kDt, 1.0f / 0.2f * kDt},
                      PushCase{"Acceleration", ForceMode::Acceleration, 4.0f * kDt, 1.0f * kDt},
                      PushCase{"Impulse", ForceMode::Impulse, 4.0f / 2.0f, 1.0f / 0.2f},
                      PushCase{"VelocityChange", ForceMode::VelocityChange, 4.0f, 1.0f}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

// Gravity is left on, so the test also shows that neither body falls.
TEST(BulletPhysicsWorld, StaticAndKinematicBodiesIgnorePushes) {
    BulletPhysicsWorld world;
    PhysicsBodyId wall = world.CreateBody(Body(K::Static, {0, 0, 0}, {Sphere(0.5f)}));
    PhysicsBodyId lift = world.CreateBody(Body(K::Kinematic, {5, 0, 0}, {Sphere(0.5f)}));
    for (PhysicsBodyId id : {wall, lift}) {
        world.ApplyForce(id, {0, 100, 0}, ForceMode::Impulse);
        // A speed of 100 would carry a body 2 units in one step, so an accepted velocity could not
        // be overlooked in the positions below.
        world.SetLinearVelocity(id, {0, 100, 0});
    }
    world.Step(kDt);
    EXPECT_EQ(world.GetPose(wall).position, Vec3(0, 0, 0));
    EXPECT_EQ(world.GetPose(lift).position, Vec3(5, 0, 0));
}

// Bullet hands a new world gravity only to bodies that are awake, so a ball asleep at that moment
// could wake up with the old value. One step after waking, its speed must be -40 * 0.02 = -0.8.
TEST(BulletPhysicsWorld, NewGravityReachesSleepingBodies) {
    BulletPhysicsWorld world;
    PhysicsBodyId ball = world.CreateBody(Body(K::Dynamic, {0, 0, 0}, {Sphere(0.5f)}));
    world.SetSleeping(ball, true);
    ASSERT_TRUE(world.IsSleeping(ball));

    // The order is the point of the test: gravity changes while the ball still sleeps, and it is
    // woken only afterwards.
    world.SetGravity({0, -40, 0});
    world.SetSleeping(ball, false);
    world.Step(kDt);
    EXPECT_NEAR(world.GetLinearVelocity(ball).y, -40.0f * kDt, 1e-4f);
}

// The bodies overlap from the start, but a kinematic body and a static one do not meet. Once the
// car is dynamic the same overlap has to be noticed without either body being moved.
TEST(BulletPhysicsWorld, SwitchingKindKeepsThePoseAndChangesWhatMeets) {
    BulletPhysicsWorld world;
    world.SetGravity({0, 0, 0});
    PhysicsBodyId wall = world.CreateBody(Body(K::Static, {0, 0, 0}, {Box({0.5f, 0.5f, 0.5f})}));
    PhysicsBodyId car = world.CreateBody(Body(K::Kinematic, {0.9f, 0.1f, 0}, {Sphere(0.5f)}));
    world.Step(kDt);
    EXPECT_EQ(FindEvent(world, wall, car), nullptr);

    // The settings are read, changed in one field and written back, so everything but the kind
    // stays as it was.
    BodySettings freed = world.GetSettings(car);
    freed.kind = K::Dynamic;
    world.SetSettings(car, freed);
    EXPECT_NEAR(world.GetPose(car).position.y, 0.1f, 1e-6f);
    world.Step(kDt);
    ASSERT_NE(FindEvent(world, wall, car), nullptr);
    // The pair counts as new although the bodies overlapped before, because it was not reported
    // while the car was kinematic.
    EXPECT_EQ(FindEvent(world, wall, car)->phase, PairPhase::Begin);
}

// ---------------------------------------------------------------------------
// What the world refuses
// ---------------------------------------------------------------------------

struct BadShape {
    const char* name;
    ShapeDesc shape;
};

// Each entry has one thing wrong with it, so a refusal can be traced to a single check.
std::vector<BadShape> BadShapes() {
    // The arrays are static so that they outlive the returned list, even if a shape merely refers
    // to them.
    static const std::vector<Vec3> triangle{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    static const std::vector<int> pastTheEnd{0, 1, 3};
    // Indices are taken in threes, so two of them leave a triangle unfinished.
    static const std::vector<int> notWhole{0, 1};
    static const std::vector<Vec3> notANumber{{0, 0, 0}, {std::nanf(""), 0, 0}, {0, 0, 1}};
    static const std::vector<int> one{0, 1, 2};
    std::vector<BadShape> out;
    // A height of zero leaves the box without volume.
    out.push_back({"FlatBox", Box({1, 0, 1})});
    out.push_back({"NegativeRadius", Sphere(-1)});
    // One mesh is changed step by step; push_back stores a copy, so the entries already in the
    // list keep their own values.
    ShapeDesc mesh;
    mesh.type = ShapeDesc::Type::TriangleMesh;
    mesh.vertices = triangle;
    mesh.indices = pastTheEnd;
    out.push_back({"IndexPastTheEnd", mesh});
    mesh.indices = notWhole;
    out.push_back({"PartTriangle", mesh});
    mesh.vertices = notANumber;
    // The indices are valid again here, which leaves the vertex that is not a number as the only
    // fault.
    mesh.indices = one;
    out.push_back({"VertexNotANumber", mesh});
    // The hull gets no vertices at all.
    ShapeDesc hull;
    hull.type = ShapeDesc::Type::ConvexHull;
    out.push_back({"EmptyHull", hull});
    return out;
}

class RefusedShapes : public ::testing::TestWithParam<BadShape> {};

// A refused shape must leave three traces: the id that means no body, an unchanged body count, and
// a single log line.
TEST_P(RefusedShapes, AreRefusedWithALogLineAndNoBody) {
    std::vector<std::string> lines;
    Log::SetCapture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    BulletPhysicsWorld world;
    PhysicsBodyId id = world.CreateBody(Body(K::Static, {0, 0, 0}, {GetParam().shape}));
    // The capture refers to the local list, so it is removed before the test can return and later
    // log lines find nothing to write to.
    Log::SetCapture({});

    EXPECT_EQ(id, kNoPhysicsBody);
    EXPECT_EQ(world.BodyCount(), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[Physics] Body not created"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RefusedShapes, ::testing::ValuesIn(BadShapes()),
                         [](const ::testing::TestParamInfo<BadShape>& info) {
                             return std::string(info.param.name);
                         });

// Calls with an id that was never created must do nothing, and reading such a body gives a zero
// position and speed. Bad numbers for a real body must leave it as it was.
TEST(BulletPhysicsWorld, UnknownBodiesAndBadInputChangeNothing) {
    BulletPhysicsWorld world;
    const PhysicsBodyId ghost = 42;
    world.SetPose(ghost, {{1, 2, 3}, {}});
    world.ApplyForce(ghost, {1, 0, 0}, ForceMode::Impulse);
    world.DestroyBody(ghost);
    EXPECT_EQ(world.GetPose(ghost).position, Vec3());
    EXPECT_EQ(world.GetLinearVelocity(ghost), Vec3());

    PhysicsBodyId ball = world.CreateBody(Body(K::Dynamic, {0, 0, 0}, {Sphere(0.5f)}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    world.ApplyForce(ball, {nan, 0, 0}, ForceMode::Impulse);
    world.SetPose(ball, {{nan, 0, 0}, {}});
    // Gravity is on and the ball is free to fall, so any time let through by these two steps would
    // show in its position or speed.
    world.Step(nan);
    world.Step(-1.0f);
    EXPECT_EQ(world.GetPose(ball).position, Vec3());
    EXPECT_EQ(world.GetLinearVelocity(ball), Vec3());

    PhysicsRayHit hit;
    // The ball lies straight below the ray's start, so the misses come from the input: first a
    // direction of zero length, then a negative reach.
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, 0, 0}, 10, false, hit));
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, -1, false, hit));
    // The ball sits right at this centre, so only the negative radius can make the result empty.
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, -1, true).empty());
}

TEST(BulletPhysicsWorld, AnInfiniteRayStillHits) {
    BulletPhysicsWorld world;
    world.CreateBody(Body(K::Static, {0, -100, 0}, {Box({5, 0.5f, 5})}));
    PhysicsRayHit hit;
    // The direction is three units long on purpose: the distance must come back in world units,
    // not in multiples of the direction, which would give about 33.2.
    ASSERT_TRUE(
        world.Raycast({0, 0, 0}, {0, -3, 0}, std::numeric_limits<float>::infinity(), false, hit));
    // The box is centred at y = -100 and is 0.5 high above its centre, so its top is at -99.5 and
    // the normal there points up.
    EXPECT_NEAR(hit.distance, 99.5f, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

}  // namespace
