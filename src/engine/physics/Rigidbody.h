// Rigidbody: makes its object a simulated body. The colliders on the object and on its
// children (down to any child with a rigidbody of its own) are the body's shape; without a
// collider the body still falls but meets nothing.
//
// The body follows its transform: moving the transform in game code places the body there
// (keeping its velocity). After each physics step the body's pose is written back to the
// transform. A kinematic body is moved only by the game: by MovePosition / MoveRotation or
// by setting its transform, it travels to the new pose during the next step with the speed
// that takes, so it pushes what it meets. (A pooled body that is switched off and on again
// starts afresh where it is put.)
//
// Settings act at once (a push right after clearing the constraints is not lost). Pushes,
// velocities and moves need the body to be in the world: while the component is off, or
// before a physics system exists, they are ignored and velocities read as zero.
#pragma once

#include <optional>

#include "base/Math.h"
#include "engine/Component.h"
#include "platform/IPhysicsWorld.h"

class PhysicsSystem;

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Discrete tests overlaps once per step; the continuous modes sweep the body so that a fast
// one cannot pass through a thin wall.
// How the pose of a moving body is shown between fixed steps: as of the last step, or
// eased from the step before toward the last one by how far the frame has come, so its
// motion is smooth when frames and steps do not line up (one step behind the physics).
enum class RigidbodyInterpolation { None, Interpolate };

enum class CollisionDetectionMode {
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative
};

class Rigidbody : public Component {
public:
    // Settings.
    float mass() const { return _Mass; }
    void SetMass(float mass);
    // Speed lost per second, as a rate: 0 keeps going for ever, 1 loses about 63 % a second.
    float drag() const { return _Drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _AngularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return _UseGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return _IsKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return _Constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode collisionDetectionMode() const { return _CollisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Spin limit, radians per second.
    float maxAngularVelocity() const { return _MaxAngularVelocity; }
    void SetMaxAngularVelocity(float limit);
    RigidbodyInterpolation interpolation() const { return _Interpolation; }
    void SetInterpolation(RigidbodyInterpolation mode) { _Interpolation = mode; }

    // State.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    Vec3 position() const;
    Quat rotation() const;

    // Moving and pushing.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);

    // Rest. A sleeping body costs nothing until something touches or pushes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    BodySettings Settings() const;
    void PushSettings();
    PhysicsBodyId Body() const;  // kNoPhysicsBody while out of the world

    float _Mass = 1.0f;
    float _Drag = 0.0f;
    float _AngularDrag = 0.05f;
    bool _UseGravity = true;
    bool _IsKinematic = false;
    RigidbodyConstraints _Constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _CollisionDetectionMode = CollisionDetectionMode::Discrete;
    float _MaxAngularVelocity = 7.0f;
    RigidbodyInterpolation _Interpolation = RigidbodyInterpolation::None;

    PhysicsSystem* _System = nullptr;  // set while registered
    PhysicsBodyId _Body = kNoPhysicsBody;
    std::optional<Vec3> _MoveTarget;
    std::optional<Quat> _RotateTarget;
};
