/*
 * Drives one traffic car in fixed steps and looks ahead for something to steer around. FixedUpdate
 * moves the car and probes; LaneChangeCheck picks a side and starts two sequences, one for x and
 * one for yaw, which together hold `isTurning` until both are done. A collision sets `stopMoving`
 * and `stopTurn`, which end the driving and any turn, and ForceSequence then hands the body over
 * to physics. PrepareForRoad must run before each new use, because it alone clears those flags and
 * puts the driving constraints back.
 */
#include "racing/CarController.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/sequence/Waits.h"
#include "racing/GameManagerRacing.h"

namespace {
constexpr float kPushUp = 6.0f;
constexpr float kPushForce = 100.0f;
constexpr float kPushTorque = 40.0f;
constexpr float kOuterLane = 8.0f;
// Probes start this far outside the car's own body, so they never meet the car itself.
constexpr float kProbeClearance = 0.05f;
// How a car of the road stands before anything hits it: upright, at road height.
constexpr RigidbodyConstraints kDriving =
    RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;

// Looks one level up only: a tag on a grandparent is not found.
bool TaggedOrParent(const GameObject& o, const std::string& tag) {
    if (o.CompareTag(tag)) {
        return true;
    }
    const Transform* parent = o.transform().parent();
    return parent && parent->gameObject().CompareTag(tag);
}
}  // namespace

void CarController::FindParts() {
    if (!rigid) {
        rigid = GetComponent<Rigidbody>();
        if (!rigid) {
            rigid = gameObject().GetComponentInChildren<Rigidbody>();
        }
    }
    for (TrailRenderer* trail : gameObject().GetComponentsInChildren<TrailRenderer>(true)) {
        // Any trail not named LeftDrift counts as the right one; with several of those the last
        // one found is kept.
        if (trail->gameObject().name() == "LeftDrift") {
            leftTR = trail;
        } else {
            rightTR = trail;
        }
    }
    if (!audioSource) {
        audioSource = GetComponent<AudioSource>();
    }
}

void CarController::Start() {
    FindParts();
    if (AudioSource* sound = audioSource.get()) {
        sound->Stop();
    }
    _Started = true;
}

void CarController::PrepareForRoad(float newSpeed, float newTurnTime, bool reverse) {
    // Looks the parts up here as well as in Start, so the body can be reset even if Start has not
    // run yet.
    FindParts();
    // Must come before the fields are reset: a turn left from the last use would go on writing x
    // and yaw. Stopped sequences never reach their own decrement, which is why `_TurnRuns` is set
    // to zero by hand below.
    StopAllSequences();
    speed = newSpeed;
    turnTime = newTurnTime;
    isReverseCar = reverse;
    stopMoving = false;
    stopTurn = false;
    isTurning = false;
    _TurnRuns = 0;
    movingDirection = reverse ? Vec3(0.0f, 0.0f, -1.0f) : Vec3(0.0f, 0.0f, 1.0f);
    transform().SetRotation(Quat::Euler(0.0f, reverse ? 180.0f : 0.0f, 0.0f));
    if (Rigidbody* r = rigid.get()) {
        r->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
        // Replaces the free state ForceSequence leaves after a hit; without it the car could tip
        // over or leave road height while driving.
        r->SetConstraints(kDriving);
        r->SetVelocity(Vec3::Zero());
        r->SetAngularVelocity(Vec3::Zero());
    }
}

Vec2 CarController::HalfSize() const {
    const BoxCollider* box = GetComponent<BoxCollider>();
    if (!box) {
        box = gameObject().GetComponentInChildren<BoxCollider>();
    }
    if (!box) {
        return {0.5f, 1.0f};
    }
    const Vec3 s = box->transform().lossyScale();
    // The second component holds the extent along z, not y. The absolute scale keeps a mirrored
    // model positive: a box 2 wide at scale -1 still gives 1.
    Vec2 half{0.5f * box->size.x * std::abs(s.x), 0.5f * box->size.z * std::abs(s.z)};
    // A car turned about y (driving back) keeps its extents along x and z.
    return half;
}

void CarController::FixedUpdate() {
    Rigidbody* r = rigid.get();
    if (!r) {
        return;
    }
    // A hit car is left to the physics; moving it on here would work against the push.
    if (!stopMoving) {
        r->MovePosition(transform().position() +
                        movingDirection * (speed * Time::fixedDeltaTime()));
    }
    // While a lane change runs no new one is looked for, so two turns never pull x toward
    // different lanes.
    if (isReverseCar || stopTurn || isTurning) {
        return;
    }
    const Vec2 half = HalfSize();
    const Vec3 origin = transform().position() + Vec3(0.0f, ProbeHeight, 0.0f);
    if (Probe(origin + movingDirection * (half.y + kProbeClearance), movingDirection, AheadProbe)) {
        LaneChangeCheck();
    }
}

bool CarController::Probe(const Vec3& origin, const Vec3& direction, float length) const {
    return Physics::Raycast(origin, direction, length);
}

bool CarController::LaneFree(const Vec3& origin, float side) const {
    // Both rays start beside the car's own centre, so together they cover 10 units ahead and 10
    // behind in the target lane.
    const Vec3 lane = origin + Vec3::Right() * (LaneStep * side);
    return !Probe(lane, Vec3::Forward(), LaneProbe) && !Probe(lane, (-Vec3::Forward()), LaneProbe);
}

void CarController::LaneChangeCheck() {
    const Vec2 half = HalfSize();
    const Vec3 origin = transform().position() + Vec3(0.0f, ProbeHeight, 0.0f);
    // Rounded so that a car slightly off its lane still counts as in it: -7.6 becomes -8 and is
    // treated as the outer lane.
    const float rx = std::nearbyint(transform().position().x);
    const Vec3 rightStart = origin + Vec3::Right() * (half.x + kProbeClearance);
    const Vec3 leftStart = origin + (-Vec3::Right()) * (half.x + kProbeClearance);
    const bool rightBlocked = Probe(rightStart, Vec3::Right(), SideProbe);
    const bool leftBlocked = Probe(leftStart, (-Vec3::Right()), SideProbe);
    float side = 0.0f;
    if (rx <= -kOuterLane) {
        side = rightBlocked ? 0.0f : 1.0f;
    } else if (rx >= kOuterLane) {
        side = leftBlocked ? 0.0f : -1.0f;
    } else {
        if (AudioSource* sound = audioSource.get()) {
            sound->Stop();
        }
        if (TrailRenderer* t = leftTR.get()) {
            t->emitting = false;
        }
        if (TrailRenderer* t = rightTR.get()) {
            t->emitting = false;
        }
        // Both sides blocked or both clear leaves `side` at 0, and the car keeps its lane.
        if (rightBlocked && !leftBlocked) {
            side = -1.0f;
        } else if (leftBlocked && !rightBlocked) {
            side = 1.0f;
        }
    }
    if (side == 0.0f || !LaneFree(origin, side)) {
        return;
    }
    Turn(LaneStep * side);
    // RotateSequence negates the angle, so a move toward positive x asks for -15 and gets a yaw of
    // +15.
    Rotate(side > 0.0f ? -15.0f : 15.0f);
}

void CarController::Turn(float dx) {
    StartSequence(TurnSequence(dx));
}

void CarController::Rotate(float angle) {
    StartSequence(RotateSequence(angle));
}

Sequence CarController::TurnSequence(float dx) {
    // Turn and rotation each add one to `_TurnRuns`, and whichever ends last clears `isTurning`.
    // Clearing it at the first end would let FixedUpdate start a new change during the other.
    isTurning = true;
    ++_TurnRuns;
    const float start = transform().position().x;
    float t = 0.0f;
    while (t < turnTime && !stopTurn) {
        t += Time::deltaTime();
        Vec3 p = transform().position();
        // Measured from the starting x, so frame times do not add up to an error. With a step of 4
        // and 0.4 s, the car is 1 unit across after 0.1 s. Only x is set, because FixedUpdate
        // drives along z.
        p.x = start + dx * std::min(t / turnTime, 1.0f);
        transform().SetPosition(p);
        co_await NextFrame();
    }
    if (--_TurnRuns == 0) {
        isTurning = false;
    }
}

Sequence CarController::RotateSequence(float angle) {
    isTurning = true;
    ++_TurnRuns;
    const Quat start = transform().rotation();
    // An absolute yaw, not one added to `start`.
    const Quat end = Quat::Euler(0.0f, -angle, 0.0f);
    const float half = turnTime * 0.5f;
    // Swings out in the first half of the turn time and back to the starting rotation in the
    // second. When `stopTurn` is set both loops end, and the car keeps the yaw it had reached.
    for (int phase = 0; phase < 2; ++phase) {
        const Quat from = phase == 0 ? start : end;
        const Quat to = phase == 0 ? end : start;
        float t = 0.0f;
        while (t < half && !stopTurn) {
            t += Time::deltaTime();
            transform().SetRotation(Quat::Slerp(from, to, std::min(t / half, 1.0f)));
            co_await NextFrame();
        }
    }
    if (--_TurnRuns == 0) {
        isTurning = false;
    }
}

void CarController::OnCollisionEnter(const Collision& collision) {
    // Only the first hit counts; later contacts while the car tumbles add no further push.
    if (stopMoving || !collision.gameObject) {
        return;
    }
    GameObject& other = *collision.gameObject;
    if (TaggedOrParent(other, "Car")) {
        stopMoving = true;
        stopTurn = true;
        Log::Info(other.name() + " stopMoving:True");
        // Points from the other object to this car, so the push drives them apart.
        AddForce(transform().position() - other.transform().position());
        return;
    }
    if (TaggedOrParent(other, "Player")) {
        const GameManagerRacing* game = GameManagerRacing::Instance();
        if (game && game->gameState() == GameState::Playing) {
            // The player's crash has already stopped and freed this car.
            return;
        }
        Hit(transform().position() - other.transform().position());
    }
}

void CarController::Hit(const Vec3& d) {
    stopMoving = true;
    stopTurn = true;
    AddForce(d);
}

// The vector is taken by value here and in ForceSequence: the sequence reads it after its first
// wait, when a caller's temporary would be gone.
void CarController::AddForce(Vec3 d) {
    StartSequence(ForceSequence(d));
}

Sequence CarController::ForceSequence(Vec3 d) {
    if (Rigidbody* r = rigid.get()) {
        // Freed before the push, since the driving constraints would hold back both the lift and
        // the spin.
        r->SetConstraints(RigidbodyConstraints::None);
    }
    for (int i = 0; i < 2; ++i) {
        co_await WaitForFixedUpdate();
        // Fetched again after each wait, because the body may have gone in the meantime.
        if (Rigidbody* r = rigid.get()) {
            // The force has a fixed strength of 100 and only its direction depends on `d`, while
            // the torque grows with the length of `d`. For d = (0, 0, 8) the sum (0, 6, 8) has
            // length 10, which gives a force of (0, 60, 80) and a torque of (0, 0, 320), applied
            // in two fixed steps.
            r->AddForce((Vec3(0.0f, kPushUp, 0.0f) + d).Normalized() * kPushForce,
                        ForceMode::Force);
            r->AddTorque(d * kPushTorque, ForceMode::Force);
        }
    }
}
