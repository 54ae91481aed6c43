/*
 * Keeps a rigidbody's settings in its own fields and passes them, along with pushes, velocities
 * and sleep requests, to its body in the physics world. OnEnable registers the component with the
 * engine's PhysicsSystem, and OnDisable takes it out again. In between, calls that touch the world
 * first ask Body() for the id and do nothing, or return a fallback, when there is none.
 * MovePosition and MoveRotation differ: they only store a target here, which the system picks up
 * in its fixed step.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

// Drag is a loss rate; the world wants the fraction of speed lost over one second.
float DampingFromDrag(float drag) {
    // The result stays between 0 (no loss) and 1: drag 2 gives 1 - e^-2, about 0.86 of the speed
    // lost in a second.
    return 1.0f - std::exp(-std::max(drag, 0.0f));
}

// Builds a per-axis multiplier, 1 for free and 0 for frozen: FreezePositionY alone gives (1, 0,
// 1).
Vec3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
              RigidbodyConstraints z) {
    return {HasConstraint(c, x) ? 0.0f : 1.0f, HasConstraint(c, y) ? 0.0f : 1.0f,
            HasConstraint(c, z) ? 0.0f : 1.0f};
}

}  // namespace

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

BodySettings Rigidbody::Settings() const {
    BodySettings s;
    s.kind = _IsKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    s.mass = _Mass;
    s.linearDamping = DampingFromDrag(_Drag);
    s.angularDamping = DampingFromDrag(_AngularDrag);
    s.useGravity = _UseGravity;
    using C = RigidbodyConstraints;
    s.linearFactor =
        FreeAxes(_Constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    s.angularFactor =
        FreeAxes(_Constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    // The three continuous modes are treated alike here; the world only learns whether the body is
    // discrete or not.
    s.continuous = _CollisionDetectionMode != CollisionDetectionMode::Discrete;
    s.maxAngularSpeed = _MaxAngularVelocity;
    return s;
}

// Sends the whole set of settings, not just the changed one. Setters must store their field first,
// since Settings() reads the fields; without a body the value simply stays there.
void Rigidbody::PushSettings() {
    if (PhysicsBodyId id = Body()) {
        _System->world().SetSettings(id, Settings());
    }
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too. Unlike
    // the drag setters, a bad value leaves the old one in place.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("[Physics] Mass must be above zero; kept " + std::to_string(_Mass));
        return;
    }
    _Mass = mass;
    PushSettings();
}

void Rigidbody::SetDrag(float drag) {
    // Finiteness is tested first, so infinity and NaN both become 0, meaning no drag rather than
    // full drag; -2 also ends up as 0.
    _Drag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    PushSettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    _AngularDrag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    PushSettings();
}

void Rigidbody::SetUseGravity(bool use) {
    _UseGravity = use;
    PushSettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    _IsKinematic = kinematic;
    PushSettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _Constraints = constraints;
    PushSettings();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    _CollisionDetectionMode = mode;
    PushSettings();
}

void Rigidbody::SetMaxAngularVelocity(float limit) {
    _MaxAngularVelocity = std::isfinite(limit) ? std::max(limit, 0.0f) : 0.0f;
    PushSettings();
}

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

PhysicsBodyId Rigidbody::Body() const {
    // BodyOf brings the body up to date before answering, so a call made just after a collider
    // change acts on the current body. Ask again each time instead of keeping the id.
    return _System ? _System->BodyOf(*this) : kNoPhysicsBody;
}

Vec3 Rigidbody::velocity() const {
    PhysicsBodyId id = Body();
    return id ? _System->world().GetLinearVelocity(id) : Vec3{};
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (PhysicsBodyId id = Body()) {
        _System->world().SetLinearVelocity(id, velocity);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    PhysicsBodyId id = Body();
    return id ? _System->world().GetAngularVelocity(id) : Vec3{};
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (PhysicsBodyId id = Body()) {
        _System->world().SetAngularVelocity(id, velocity);
    }
}

Vec3 Rigidbody::position() const {
    PhysicsBodyId id = Body();
    // Reads the physics pose, which can differ from the transform while an interpolated pose is
    // being shown. Out of the world the transform answers instead.
    return id ? _System->world().GetPose(id).position : transform().position();
}

Quat Rigidbody::rotation() const {
    PhysicsBodyId id = Body();
    return id ? _System->world().GetPose(id).rotation : transform().rotation();
}

// ---------------------------------------------------------------------------
// Moving and pushing
// ---------------------------------------------------------------------------

void Rigidbody::MovePosition(const Vec3& position) {
    if (_System) {
        // A second call before the next step replaces the first target. Nothing is stored while
        // unregistered, so no old target waits for the body to be switched on.
        _MoveTarget = position;
    }
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (_System) {
        _RotateTarget = rotation.Normalized();
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (PhysicsBodyId id = Body()) {
        _System->world().ApplyForce(id, force, mode);
    }
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    // Turns the vector by the body's own rotation, not the shown one: for a body turned 180
    // degrees about y, (0, 0, 5) pushes along (0, 0, -5).
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (PhysicsBodyId id = Body()) {
        _System->world().ApplyForceAtPosition(id, force, worldPoint, mode);
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (PhysicsBodyId id = Body()) {
        _System->world().ApplyTorque(id, torque, mode);
    }
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

// ---------------------------------------------------------------------------
// Rest
// ---------------------------------------------------------------------------

void Rigidbody::Sleep() {
    if (PhysicsBodyId id = Body()) {
        _System->world().SetSleeping(id, true);
    }
}

void Rigidbody::WakeUp() {
    if (PhysicsBodyId id = Body()) {
        _System->world().SetSleeping(id, false);
    }
}

bool Rigidbody::IsSleeping() const {
    PhysicsBodyId id = Body();
    return id && _System->world().IsSleeping(id);
}

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

void Rigidbody::OnEnable() {
    PhysicsSystem* system = engine().GetSystem<PhysicsSystem>();
    if (!system) {
        Log::Warning("[Physics] No physics system: the rigidbody of \"" + gameObject().name() +
                     "\" will not move");
        return;
    }
    system->Register(*this);
}

void Rigidbody::OnDisable() {
    // Dropped so that a body switched on again does not travel to a target set before it was
    // switched off.
    _MoveTarget.reset();
    _RotateTarget.reset();
    // Null when OnEnable found no physics system, so there is nothing to leave.
    if (_System) {
        _System->Unregister(*this);
    }
}
