// Trigger and contact notices as the challenges hear them: who is told, when, and with
// what; what happens when one side goes away.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Collider.h"

namespace {

using ContactNotices = PhysicsScene;

// Both objects carry a Notices, so every contact is checked from each end. The ball's centre
// should settle at y = 1.0, which is the floor top at 0.5 plus its radius of 0.5.
TEST_F(ContactNotices, ABallDroppedOnAFloorEntersStaysAndExitsOnBothSides) {
    GameObject& floor = Floor();
    auto* floorNotes = floor.AddComponent<Notices>();
    GameObject& ball = Ball("Ball", {0, 3, 0});
    auto* ballNotes = ball.AddComponent<Notices>();

    // 120 frames are 2 s, or about 100 fixed steps of 0.02 s. The ball lands in under 0.7 s, which
    // leaves well over 30 steps of resting contact for the stay count below.
    Frames(120);
    EXPECT_EQ(ballNotes->Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(floorNotes->Count("CollisionEnter Ball"), 1);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);  // resting on the top face

    // Each side sees the other, with normals pointing at itself and the speed of impact.
    const Collision* seenByBall = ballNotes->First("CollisionEnter Floor");
    ASSERT_NE(seenByBall, nullptr);
    EXPECT_EQ(seenByBall->gameObject, &floor);
    // The floor has a collider but no Rigidbody, so the ball's notice carries a null rigidbody
    // while still naming the floor object.
    EXPECT_EQ(seenByBall->rigidbody, nullptr);
    ASSERT_GT(seenByBall->contactCount(), 0);
    EXPECT_NEAR(seenByBall->GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(seenByBall->GetContact(0).point.y, 0.5f, 0.05f);
    EXPECT_GT(seenByBall->relativeVelocity.y, 4.0f);  // fell 1.5 m: about 5.4 m/s
    const Collision* seenByFloor = floorNotes->First("CollisionEnter Ball");
    ASSERT_NE(seenByFloor, nullptr);
    EXPECT_EQ(seenByFloor->rigidbody, ball.GetComponent<Rigidbody>());
    EXPECT_EQ(seenByFloor->collider, ball.GetComponent<SphereCollider>());
    EXPECT_NEAR(seenByFloor->GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_LT(seenByFloor->relativeVelocity.y, -4.0f);

    // Resting (and, after a while, asleep) it keeps hearing that it stays.
    const int staysBefore = ballNotes->Count("CollisionStay Floor");
    EXPECT_GT(staysBefore, 30);
    // 240 frames are 4 s, or about 200 steps. With one stay per step, asking for more than 150
    // leaves slack but still fails if stays end once the body sleeps.
    Frames(240);
    EXPECT_GT(ballNotes->Count("CollisionStay Floor"), staysBefore + 150);
    EXPECT_EQ(floorNotes->Count("CollisionStay Ball"), ballNotes->Count("CollisionStay Floor"));
    EXPECT_EQ(ballNotes->CountStartingWith("CollisionExit"), 0);

    // Lifted away by game code: both hear it end, once, and the stays stop.
    ball.transform().SetPosition({0, 6, 0});
    // Three frames cover 0.05 s, enough for at least two fixed steps. A single frame of 1/60 s
    // could pass without any step, and then no exit would have been reported yet.
    Frames(3);
    EXPECT_EQ(ballNotes->Count("CollisionExit Floor"), 1);
    EXPECT_EQ(floorNotes->Count("CollisionExit Ball"), 1);
    const int staysAtExit = ballNotes->Count("CollisionStay Floor");
    // By now the ball has been falling for about 0.22 s, roughly 0.24 m down from y = 6. It is
    // still far above the floor, so a second enter cannot blur the check that the old contact is
    // over.
    Frames(10);
    EXPECT_EQ(ballNotes->Count("CollisionStay Floor"), staysAtExit);
    EXPECT_EQ(ballNotes->Count("CollisionEnter Floor"), 1);
}

// The gate's top is at 0.25 and its bottom at -0.25, so a ball of radius 0.5 overlaps it while its
// centre is between y = 0.75 and -0.75. No floor is built here, so nothing else can stop the fall.
TEST_F(ContactNotices, ABallFallingThroughATriggerIsToldOnBothSidesAndNotSlowed) {
    GameObject& gate = Object("Gate", {0, 0, 0});
    auto* box = gate.AddComponent<BoxCollider>();
    box->size = {4, 0.5f, 4};
    box->isTrigger = true;
    auto* gateNotes = gate.AddComponent<Notices>();
    GameObject& ball = Ball("Ball", {0, 3, 0});
    auto* ballNotes = ball.AddComponent<Notices>();
    auto* steps = ball.AddComponent<StepCounter>();

    Frames(90);
    ASSERT_LT(ball.transform().position().y, -1.0f);  // well past the gate
    EXPECT_EQ(ballNotes->Count("TriggerEnter Gate"), 1);
    EXPECT_EQ(ballNotes->Count("TriggerExit Gate"), 1);
    EXPECT_EQ(gateNotes->Count("TriggerEnter Ball"), 1);
    EXPECT_EQ(gateNotes->Count("TriggerExit Ball"), 1);
    EXPECT_GT(ballNotes->Count("TriggerStay Gate"), 0);
    // Enter must come first and exit last, which also rules out a stay reported before the overlap
    // began or after it ended.
    EXPECT_EQ(ballNotes->log.front(), "TriggerEnter Gate");
    EXPECT_EQ(ballNotes->log.back(), "TriggerExit Gate");
    EXPECT_EQ(ballNotes->CountStartingWith("Collision"), 0);
    EXPECT_EQ(gateNotes->CountStartingWith("Collision"), 0);
    // Free fall all the way: the gate took nothing from the ball's speed.
    const float expected = -9.81f * steps->steps * 0.02f;
    // The steps are counted, not worked out from the frames, because one step more or less shifts
    // the speed by about 0.2 m/s, far beyond the tolerance. As an example, 75 steps give -9.81 *
    // 75 * 0.02, about -14.7 m/s.
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, expected, 1e-3f);
}

TEST_F(ContactNotices, AColliderOnAChildMovesWithItsBodyAndBothObjectsHearIt) {
    Floor();
    GameObject& car = Object("Car", {0, 3, 0});
    auto* carNotes = car.AddComponent<Notices>();
    auto* rb = car.AddComponent<Rigidbody>();
    GameObject& bumper = Object("Bumper", {0, -0.5f, 0}, &car.transform());
    auto* bumperBox = bumper.AddComponent<BoxCollider>();
    auto* bumperNotes = bumper.AddComponent<Notices>();
    auto* floorNotes = engine.Find("Floor")->AddComponent<Notices>();

    Frames(120);
    EXPECT_NEAR(car.transform().position().y, 1.5f, 0.03f);  // the bumper rests on the floor
    EXPECT_EQ(carNotes->Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(bumperNotes->Count("CollisionEnter Floor"), 1);
    // The floor's entry is named after the object holding the collider, so it reads Bumper and not
    // Car. The car is reached through the rigidbody field.
    const Collision* seenByFloor = floorNotes->First("CollisionEnter Bumper");
    ASSERT_NE(seenByFloor, nullptr);
    EXPECT_EQ(seenByFloor->collider, bumperBox);
    EXPECT_EQ(seenByFloor->rigidbody, rb);
    EXPECT_EQ(bumperBox->attachedRigidbody(), rb);

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, bumperBox);
    EXPECT_EQ(hit.rigidbody, rb);
}

// The cone's near face is at x = 2, out of reach for the car's own sphere of radius 0.5 but within
// the sensor's 2.5. At that distance the sensor spans sqrt(6.25 - 4) = 1.5 up and down, so with
// the cone's top and bottom at 0.5 and -0.5 they overlap while the car's y is between 2 and -2.
TEST_F(ContactNotices, ATriggerBesideSolidsRidesAlongWithItsBody) {
    GameObject& cone = Object("Cone", {2.5f, 0, 0});
    cone.AddComponent<BoxCollider>();
    auto* coneNotes = cone.AddComponent<Notices>();
    GameObject& car = Ball("Car", {0, 6, 0});
    // Without gravity the car hangs at y = 6 for the quiet check and then glides at the speed
    // given below, about 12 units in 120 frames, which carries it well past the cone.
    car.GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* carNotes = car.AddComponent<Notices>();
    GameObject& sensor = Object("Sensor", {0, 0, 0}, &car.transform());
    auto* area = sensor.AddComponent<SphereCollider>();
    area->radius = 2.5f;
    area->isTrigger = true;
    auto* sensorNotes = sensor.AddComponent<Notices>();

    Frames(5);
    EXPECT_EQ(sensorNotes->log.size(), 0u);
    // Glide the car down past the cone: only the sensor reaches it.
    car.GetComponent<Rigidbody>()->SetVelocity({0, -6, 0});
    Frames(120);
    EXPECT_LT(car.transform().position().y, -3.0f);
    EXPECT_EQ(sensorNotes->Count("TriggerEnter Cone"), 1);
    EXPECT_EQ(sensorNotes->Count("TriggerExit Cone"), 1);
    // The car hears the child's trigger because it owns the body, while the cone is told once and
    // by the sensor's name.
    EXPECT_EQ(carNotes->Count("TriggerEnter Cone"), 1);
    EXPECT_EQ(coneNotes->Count("TriggerEnter Sensor"), 1);
    EXPECT_EQ(coneNotes->CountStartingWith("Collision"), 0);
}

// The boxes overlap, with centres only 0.3 apart, and one is a trigger. Still nothing is reported,
// because neither object has a Rigidbody.
TEST_F(ContactNotices, TwoStaticCollidersNeverReport) {
    GameObject& zone = Object("Zone", {0, 0, 0});
    auto* trigger = zone.AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    auto* zoneNotes = zone.AddComponent<Notices>();
    GameObject& wall = Object("Wall", {0.3f, 0, 0});
    wall.AddComponent<BoxCollider>();
    auto* wallNotes = wall.AddComponent<Notices>();

    Frames(10);
    EXPECT_TRUE(zoneNotes->log.empty());
    EXPECT_TRUE(wallNotes->log.empty());
}

TEST_F(ContactNotices, ALeavingBodyEndsItsPairsSilentlyAndComesBackFresh) {
    GameObject& floor = Floor();
    auto* floorNotes = floor.AddComponent<Notices>();
    GameObject& ball = Ball("Ball", {0, 1.2f, 0});
    Frames(60);
    ASSERT_EQ(floorNotes->Count("CollisionEnter Ball"), 1);
    const int bodies = physics.bodyCount();

    ball.SetActive(false);
    // The count drops before another frame runs, so switching an object off takes its body out of
    // the world at once and not at the next step.
    EXPECT_EQ(physics.bodyCount(), bodies - 1);
    Frames(10);
    EXPECT_EQ(floorNotes->CountStartingWith("CollisionExit"), 0);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.transform, &floor.transform());  // the ball is out of the world

    ball.SetActive(true);
    // The ball did not move while it was off, so it returns already touching the floor. That
    // counts as a new contact and brings the enters to two.
    Frames(10);
    EXPECT_EQ(floorNotes->Count("CollisionEnter Ball"), 2);
}

// Coin and gem start at the same height and land together, 3 apart so they never touch each other.
// Both are therefore removed from inside the floor's callback, while notices are still being
// handed out.
TEST_F(ContactNotices, ANoticeMaySwitchOffOrDestroyTheOtherSide) {
    // As a pick-up does: the first touch takes the coin away.
    GameObject& floor = Floor();
    GameObject& coin = Ball("Coin", {0, 2, 0});
    auto* coinNotes = coin.AddComponent<Notices>();
    GameObject& gem = Ball("Gem", {3, 2, 0});
    auto* floorNotes = floor.AddComponent<Notices>();
    size_t coinHeardBefore = 0;
    floorNotes->onCollisionEnter = [&](const Collision& c) {
        if (c.gameObject == &coin) {
            // The coin may hear of the touch before or after the floor does. Taking its log size
            // just before the switch-off makes the later comparison hold in either order.
            coinHeardBefore = coinNotes->log.size();
            coin.SetActive(false);
        } else {
            engine.Destroy(*c.gameObject);
        }
    };

    Frames(90);
    EXPECT_FALSE(coin.activeSelf());
    // The gem is looked up by name and not through its reference, since the object has been
    // destroyed.
    EXPECT_EQ(engine.Find("Gem"), nullptr);
    // The coin heard nothing after it was switched off, in that very step or later.
    EXPECT_EQ(coinNotes->log.size(), coinHeardBefore);
    EXPECT_EQ(floorNotes->Count("CollisionEnter Coin"), 1);
    EXPECT_EQ(floorNotes->Count("CollisionEnter Gem"), 1);
    EXPECT_EQ(floorNotes->CountStartingWith("CollisionStay"), 0);
    EXPECT_EQ(physics.bodyCount(), 1);
    (void)gem;
}

TEST_F(ContactNotices, SwitchedOffComponentsStillHear) {
    Floor();
    GameObject& ball = Ball("Ball", {0, 1.5f, 0});
    auto* asleep = ball.AddComponent<Notices>();
    // This disables only the component. The ball's object stays active, so its body remains in the
    // world and still lands.
    asleep->SetEnabled(false);
    Frames(60);
    EXPECT_EQ(asleep->Count("CollisionEnter Floor"), 1);  // so it can switch itself back on
}

}  // namespace
