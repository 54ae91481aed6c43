// Rigidbodies as the challenges drive them: frozen axes, kinematic movers, gravity, the
// order components come in, reshaping on the fly, and runs that repeat exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "base/Log.h"
#include "engine/physics/Physics.h"

namespace {

using Rigidbodies = PhysicsScene;

// Runs `step` at every FixedUpdate of its object.
class FixedDriver : public Component {
public:
    // The callback receives the driver itself, so it can reach the transform of the object it sits
    // on. While it is unset, FixedUpdate does nothing.
    std::function<void(FixedDriver&)> step;

protected:
    void FixedUpdate() override {
        if (step) {
            step(*this);
        }
    }
};

// ---------------------------------------------------------------------------
// Frozen axes
// ---------------------------------------------------------------------------

struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    // Chooses which set of checks the case gets: held in the plane, or shown to leave it.
    bool staysInPlane;
};

// One fixture serves both the scene and the parameter, so each case starts with a scene of its
// own.
class FrozenAxes : public PhysicsScene, public ::testing::WithParamInterface<FreezeCase> {};

// The impulses push along z and twist about x and y, exactly the motions the constrained case
// forbids, while the slope keeps adding contact forces of its own. The Free case runs the same
// scene without limits and proves that these pushes really would carry the crate out of the plane.
TEST_P(FrozenAxes, KeepABodyInTheXyPlaneWhateverPushesIt) {
    // A tilted floor that sends a box sliding and tumbling in every direction.
    GameObject& slope = Object("Slope", {0, 0, 0});
    slope.AddComponent<BoxCollider>()->size = {20, 1, 20};
    slope.transform().SetRotation(Quat::Euler(20, 0, 15));
    GameObject& crate = Object("Crate", {0.3f, 3, 0.2f});
    crate.AddComponent<BoxCollider>();
    auto* rb = crate.AddComponent<Rigidbody>();
    rb->SetConstraints(GetParam().constraints);
    // Read before the first frame, so drift during any step counts against the body.
    const float startZ = crate.transform().position().z;

    Frames(1);
    rb->AddForce({2, 0, 5}, ForceMode::Impulse);
    rb->AddTorque({3, 4, 1}, ForceMode::Impulse);
    Frames(90);

    Vec3 p = crate.transform().position();
    Quat q = crate.transform().rotation();
    if (GetParam().staysInPlane) {
        // Compared to within a few units in the last place, not with a loose tolerance: 91 frames
        // of contact must not let z creep at all.
        EXPECT_FLOAT_EQ(p.z, startZ);
        // A turn by angle a about z is the quaternion (0, 0, sin(a/2), cos(a/2)), so x and y stay
        // zero however far the crate has rolled.
        EXPECT_NEAR(q.x, 0.0f, 1e-5f);  // turned about z only
        EXPECT_NEAR(q.y, 0.0f, 1e-5f);
        EXPECT_NE(p.x, 0.3f);  // but still free in the plane
        EXPECT_FLOAT_EQ(rb->velocity().z, 0.0f);
    } else {
        // Guards the other case: if the pushes were too weak to move a free crate, staying in the
        // plane would prove nothing.
        EXPECT_GT(std::fabs(p.z - startZ), 0.1f);
        EXPECT_GT(std::fabs(q.x) + std::fabs(q.y), 0.01f);
    }
}

using C = RigidbodyConstraints;
// The last argument turns the case name into the test name's suffix. Names must therefore be
// unique here and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Constraints, FrozenAxes,
    ::testing::Values(FreezeCase{"Free", C::None, false},
                      FreezeCase{"PlaneOnly",
                                 C::FreezePositionZ | C::FreezeRotationX | C::FreezeRotationY,
                                 true}),
    [](const ::testing::TestParamInfo<FreezeCase>& info) { return std::string(info.param.name); });

TEST_F(Rigidbodies, ClearedConstraintsLetTheNextPushThrough) {
    // The racing crash frees the car and knocks it sideways in the same breath.
    GameObject& car = Ball("Car", {0, 5, 0});
    // With gravity off, the impulse is the only thing that can give the car speed.
    auto* rb = car.GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetConstraints(C::FreezeAll);
    Frames(2);
    rb->SetConstraints(C::None);
    rb->AddForce({40, 0, 10}, ForceMode::Impulse);
    // No frame runs between the push and this check, so AddForce has to change the velocity at
    // once, and clearing the constraints must already count by then. An impulse adds impulse /
    // mass, so 40 giving 40 also rests on the ball having mass 1.
    EXPECT_NEAR(rb->velocity().x, 40.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 10.0f, 1e-4f);
}

// ---------------------------------------------------------------------------
// Kinematic movers
// ---------------------------------------------------------------------------

struct MoverCase {
    const char* name;
    // True moves the pusher through the rigidbody, false writes its transform directly. Both ways
    // must pass the same checks.
    bool byMovePosition;
};

class KinematicMovers : public PhysicsScene, public ::testing::WithParamInterface<MoverCase> {};

// The pusher is given a position for each fixed step and must be there afterwards, while the
// dynamic crate has to give way. Both boxes are one unit wide, so they meet when the pusher's
// centre reaches x = 1. At 0.04 per step of 0.02 s it moves 2 units a second and ends near x = 4
// after 120 frames, well past where the crate started.
TEST_P(KinematicMovers, FollowTheirPathExactlyAndPushWhatIsInTheWay) {
    Floor();
    GameObject& crate = Object("Crate", {2, 1.0f, 0});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    GameObject& pusher = Object("Pusher", {0, 1.0f, 0});
    pusher.AddComponent<BoxCollider>();
    auto* rb = pusher.AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* driver = pusher.AddComponent<FixedDriver>();
    int steps = 0;
    const bool byMove = GetParam().byMovePosition;
    // The lambda refers to locals of this test, so no fixed step may run once the test body has
    // returned.
    driver->step = [&](FixedDriver& d) {
        ++steps;
        // Worked out from the step count, not from the current position, so rounding does not
        // build up. A pusher held back in one step would also not shift the path of the later
        // ones.
        Vec3 next = Vec3(0, 1.0f, 0) + Vec3(0.04f, 0, 0) * static_cast<float>(steps);
        if (byMove) {
            rb->MovePosition(next);
        } else {
            d.transform().SetPosition(next);
        }
    };

    Frames(120);
    const float pusherX = pusher.transform().position().x;
    EXPECT_NEAR(pusherX, 0.04f * steps, 1e-4f);  // neither gravity nor the crate held it back
    EXPECT_NEAR(pusher.transform().position().y, 1.0f, 1e-5f);
    // The body and the transform must agree whichever of the two was written.
    EXPECT_NEAR(rb->position().x, pusherX, 1e-4f);
    const float crateX = crate.transform().position().x;
    EXPECT_GT(crateX, 2.5f);
    // Two unit boxes that just touch have centres 1 apart, which leaves 0.05 for overlap in the
    // contact.
    EXPECT_GT(crateX - pusherX, 0.95f);  // pushed ahead, not run through
}

INSTANTIATE_TEST_SUITE_P(Ways, KinematicMovers,
                         ::testing::Values(MoverCase{"ByTransform", false},
                                           MoverCase{"ByMovePosition", true}),
                         [](const ::testing::TestParamInfo<MoverCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Rigidbodies, MoveRotationTurnsAKinematicBodyDuringTheStep) {
    GameObject& anchor = Object("Anchor", {0, 0, 0});
    anchor.AddComponent<BoxCollider>();
    auto* rb = anchor.AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    Frames(1);
    rb->MoveRotation(Quat::Euler(0, 0, 30));
    // The rotation is only a target until a fixed step runs, so the transform still shows the old
    // angle here.
    EXPECT_NEAR(anchor.transform().eulerAngles().z, 0.0f, 1e-4f);  // not before the step
    // A frame of a sixtieth of a second is shorter than the 0.02 s step, so one frame alone might
    // run no step. Two frames cover at least one.
    Frames(2);
    EXPECT_NEAR(anchor.transform().eulerAngles().z, 30.0f, 1e-3f);
}

// ---------------------------------------------------------------------------
// Gravity
// ---------------------------------------------------------------------------

TEST_F(Rigidbodies, GravityIsTheWorldsAndEachBodyMayOptOut) {
    Physics::SetGravity({0, -40, 0});
    EXPECT_EQ(Physics::gravity(), Vec3(0, -40, 0));
    GameObject& falling = Ball("Falling", {0, 0, 0});
    GameObject& floating = Ball("Floating", {5, 0, 0});
    floating.GetComponent<Rigidbody>()->SetUseGravity(false);
    // Frames and fixed steps do not match one to one, so the expected speed is built from the
    // steps that really ran.
    auto* steps = falling.AddComponent<StepCounter>();

    Frames(30);
    // With no steps at all, the velocity check below would pass as 0 against 0.
    ASSERT_GT(steps->steps, 0);
    // Each step adds gravity times 0.02 s: after 25 steps the speed would be -40 * 0.02 * 25 =
    // -20. The ball must have no drag by default for this to hold.
    EXPECT_NEAR(falling.GetComponent<Rigidbody>()->velocity().y, -40.0f * 0.02f * steps->steps,
                1e-3f);
    // Compared exactly, since a body without gravity or contacts has nothing to move it. The balls
    // start 5 apart so that they cannot touch.
    EXPECT_EQ(floating.transform().position(), Vec3(5, 0, 0));
}

TEST_F(Rigidbodies, DragSlowsAndAngularLimitCapsSpin) {
    GameObject& puck = Ball("Puck", {0, 0, 0});
    auto* rb = puck.GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetDrag(1.0f);
    rb->SetMaxAngularVelocity(25.0f);
    auto* steps = puck.AddComponent<StepCounter>();
    Frames(1);
    rb->SetVelocity({10, 0, 0});
    rb->SetAngularVelocity({40, 0, 0});
    // The first frame may already have run a step, and only steps after the velocities were set
    // may count.
    const int before = steps->steps;
    Frames(60);  // about a second
    const float seconds = (steps->steps - before) * 0.02f;
    // Drag has to act as true exponential decay. After one second at drag 1 the speed is 10 * e^-1
    // = 3.679; taking off 2% in each of 50 steps would give 3.642 and miss the tolerance.
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::exp(-1.0f * seconds), 1e-3f);
    EXPECT_LE(rb->angularVelocity().Length(), 25.0f + 1e-3f);
    // The spin was set to 40, above the limit of 25. This lower bound leaves room for a little
    // damping but fails if the cap were to throw away most of the spin.
    EXPECT_GT(rb->angularVelocity().Length(), 20.0f);
}

// ---------------------------------------------------------------------------
// Building and reshaping bodies
// ---------------------------------------------------------------------------

struct OrderCase {
    const char* name;
    bool rigidbodyFirst;
};

class ComponentOrder : public PhysicsScene, public ::testing::WithParamInterface<OrderCase> {};

// Whichever component arrives first has to cope without the other, and the later one must join it
// to make a single dynamic body.
TEST_P(ComponentOrder, GivesTheSameBodyEitherWay) {
    Floor();
    GameObject& ball = Object("Ball", {0, 2, 0});
    if (GetParam().rigidbodyFirst) {
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>();
    } else {
        ball.AddComponent<SphereCollider>();
        ball.AddComponent<Rigidbody>();
    }
    Frames(90);
    // The floor's top is at 0.5 and the ball's radius is 0.5, so it comes to rest with its centre
    // at 1.
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
    // One body for the floor and one for the ball. A body made for the collider alone and left
    // behind when the rigidbody arrived would make three.
    EXPECT_EQ(physics.bodyCount(), 2);
    EXPECT_EQ(ball.GetComponent<SphereCollider>()->attachedRigidbody(),
              ball.GetComponent<Rigidbody>());
}

INSTANTIATE_TEST_SUITE_P(Orders, ComponentOrder,
                         ::testing::Values(OrderCase{"RigidbodyFirst", true},
                                           OrderCase{"ColliderFirst", false}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             return std::string(info.param.name);
                         });

// The ball starts with two shapes, then loses one and has the other resized while moving. Velocity
// and position must carry over to the changed body.
TEST_F(Rigidbodies, ReshapingABodyInFlightKeepsItsMotion) {
    GameObject& ball = Ball("Ball", {0, 0, 0});
    auto* extra = ball.AddComponent<BoxCollider>();
    auto* rb = ball.GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Frames(1);
    rb->SetVelocity({3, 0, 0});
    Frames(6);
    const float xBefore = ball.transform().position().x;

    extra->SetEnabled(false);  // the body is rebuilt without the box
    // Nothing is called to announce the new radius; the frames that follow have to bring it into
    // the world.
    ball.GetComponent<SphereCollider>()->radius = 0.8f;
    Frames(6);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    // Six frames are about 0.1 s, so at speed 3 the ball covers about 0.3. The bound of 0.2 allows
    // for a step falling just outside the six frames.
    EXPECT_GT(ball.transform().position().x, xBefore + 0.2f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ball.transform().position() + Vec3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f - 0.8f, 0.01f);  // the new radius is in the world
}

// The arm itself never moves; only its child does. The body must notice a change in the child's
// local position and move the shape with it.
TEST_F(Rigidbodies, AChildColliderThatMovesIsFollowedByItsBody) {
    GameObject& arm = Object("Arm", {0, 0, 0});
    auto* rb = arm.AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    GameObject& paddle = Object("Paddle", {3, 0, 0}, &arm.transform());
    paddle.AddComponent<BoxCollider>();
    Frames(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    // The paddle has no rigidbody of its own, so a hit on its collider reports the one on its
    // parent.
    EXPECT_EQ(hit.rigidbody, rb);

    paddle.transform().SetLocalPosition({-3, 0, 0});
    Frames(2);
    // The shape has to leave its old place, not just appear in the new one.
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}));
    ASSERT_TRUE(Physics::Raycast({-3, 5, 0}, {0, -1, 0}, hit));
    // The ray starts at y = 5 and the unit box has its top at 0.5, hence 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
}

TEST_F(Rigidbodies, ABodyOfTriggersOnlyFallsThroughEverything) {
    GameObject& floor = Floor();
    auto* floorNotes = floor.AddComponent<Notices>();
    GameObject& ghost = Object("Ghost", {0, 2, 0});
    ghost.AddComponent<SphereCollider>()->isTrigger = true;
    ghost.AddComponent<Rigidbody>();
    Frames(90);
    // A solid ball would have come to rest at y = 1. At -3 the ghost is well clear of the floor,
    // so the exit must have been reported as well.
    EXPECT_LT(ghost.transform().position().y, -3.0f);
    // The overlap lasts for several steps, yet entering is told once and not again in each step.
    EXPECT_EQ(floorNotes->Count("TriggerEnter Ghost"), 1);
    EXPECT_EQ(floorNotes->Count("TriggerExit Ghost"), 1);
    EXPECT_EQ(floorNotes->CountStartingWith("Collision"), 0);
}

TEST_F(Rigidbodies, AScaledObjectScalesItsColliders) {
    GameObject& floor = Floor();
    floor.transform().SetLocalScale({1, 2, 1});  // top now at y = 1
    GameObject& ball = Ball("Ball", {0, 4, 0});
    ball.transform().SetLocalScale({2, 2, 2});  // radius 1
    Frames(120);
    // The floor's top at 1 plus the ball's radius of 1 gives 2. If either scale were ignored the
    // ball would rest at 1.5, and at 1 if both were.
    EXPECT_NEAR(ball.transform().position().y, 2.0f, 0.03f);
}

// The fixture's own engine has a floor under the ray cast at the end, so that last check fails if
// the query reaches the fixture's world instead of the bare engine.
TEST_F(Rigidbodies, WithoutAPhysicsSystemComponentsWarnAndStayInert) {
    Floor();
    Engine bare{Engine::Services{}};
    std::vector<std::string> lines;
    Log::SetCapture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    GameObject& ball = bare.CreateObject("Ball");
    ball.AddComponent<SphereCollider>();
    auto* rb = ball.AddComponent<Rigidbody>();
    // The capture writes into a local vector, so it is removed before that vector goes. Only the
    // lines logged while the components were added are counted: two components, two lines.
    Log::SetCapture({});
    rb->AddForce({1, 0, 0}, ForceMode::Impulse);
    bare.Frame(kFrame);
    EXPECT_EQ(rb->velocity(), Vec3());
    EXPECT_EQ(ball.transform().position(), Vec3());
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));  // the bare engine is current
}

// ---------------------------------------------------------------------------
// Repeatability
// ---------------------------------------------------------------------------

std::uint64_t RunPile(float nudge, int frames) {
    // Everything is built anew on each call, so one run cannot influence the next. Locals are
    // destroyed in reverse order: the engine goes first, while the physics system and world it was
    // using still exist.
    BulletPhysicsWorld world;
    PhysicsSystem physics(world);
    Engine engine{Engine::Services{}};
    engine.AddSystem(physics);
    GameObject& floor = engine.CreateObject("Floor");
    floor.AddComponent<BoxCollider>()->size = {10, 1, 10};
    std::vector<GameObject*> pile;
    for (int i = 0; i < 20; ++i) {
        GameObject& o = engine.CreateObject("Body" + std::to_string(i));
        // Four columns in x, with a new row in z after every fourth body by integer division. Body
        // 5 starts at x = 0.7 - 1.0 = -0.3, y = 2 + 3 = 5, z = 0.4 - 0.8 = -0.4, plus the nudge in
        // x.
        o.transform().SetPosition(
            {(i % 4) * 0.7f - 1.0f + nudge, 2.0f + i * 0.6f, (i / 4) * 0.4f - 0.8f});
        o.transform().SetRotation(Quat::Euler(i * 17.0f, i * 29.0f, i * 7.0f));
        if (i % 2) {
            o.AddComponent<SphereCollider>()->radius = 0.3f;
        } else {
            o.AddComponent<BoxCollider>()->size = {0.6f, 0.5f, 0.7f};
        }
        o.AddComponent<Rigidbody>();
        pile.push_back(&o);
    }
    for (int f = 0; f < frames; ++f) {
        // A constant frame time keeps the wall clock out of the result, so each run takes the same
        // steps.
        engine.Frame(1.0f / 60.0f);
    }
    std::uint64_t hash = 1469598103934665603ull;
    // Mixes the raw bits, so a difference in the last bit of one float changes the hash, and 0.0
    // differs from -0.0. Since each round multiplies the previous result, the order of the values
    // matters too. memcpy reads the bits without breaking the aliasing rules.
    auto mix = [&](float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    for (GameObject* o : pile) {
        Vec3 p = o->transform().position();
        Quat q = o->transform().rotation();
        for (float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            mix(value);
        }
    }
    return hash;
}

TEST(PhysicsRepeatability, TheSameSceneGivesBitIdenticalPoses) {
    // 240 frames are four seconds, time for the bodies to fall and knock into one another, so that
    // contacts are part of what has to repeat.
    const std::uint64_t first = RunPile(0.0f, 240);
    EXPECT_EQ(RunPile(0.0f, 240), first);
    EXPECT_NE(RunPile(0.001f, 240), first);  // the hash does see the poses
}

}  // namespace
