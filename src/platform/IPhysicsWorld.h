// IPhysicsWorld: the rigid-body simulation the racing, swing and zig-zag challenges run on.
//
// A body is one simulated thing made of one or more shapes placed relative to its origin.
// Bodies are static (never move unless placed), kinematic (moved by the game, push dynamic
// bodies, are not pushed) or dynamic (moved by forces, gravity and contacts). A trigger body
// reports overlaps but never pushes or is pushed.
//
// Which pairs meet (the rules the challenge scenes are built around):
//   a dynamic solid meets everything;
//   a kinematic solid meets dynamic solids and every trigger;
//   a static solid meets dynamic solids and triggers that move (kinematic or dynamic);
//   a static trigger meets everything kinematic or dynamic;
//   a moving trigger meets everything.
// A body made with no shapes meets nothing.
//
// Every report is about the last Step: pairs that began touching, still touch, or stopped
// touching. Destroying a body drops its pairs without an "end" report.
//
// Units: metres, seconds, kilograms, radians per second for angular velocity.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Math.h"

using PhysicsBodyId = std::uint32_t;
inline constexpr PhysicsBodyId kNoPhysicsBody = 0;

enum class BodyKind { Static, Kinematic, Dynamic };

// How a push is read: Force and Acceleration act over the next step, Impulse and
// VelocityChange at once. Force and Impulse are divided by the mass; the other two are not.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

struct PhysicsPose {
    Vec3 position;
    Quat rotation;
    bool operator==(const PhysicsPose&) const = default;
};

struct ShapeDesc {
    enum class Type { Box, Sphere, Capsule, ConvexHull, TriangleMesh };
    Type type = Type::Box;
    PhysicsPose local;                   // placement relative to the body origin
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // Box
    float radius = 0.5f;                 // Sphere, Capsule
    float height = 2.0f;                 // Capsule: end to end, along the local y axis
    // ConvexHull and TriangleMesh: points in the shape's own frame, multiplied by meshScale.
    // The world copies them; the spans need only live through CreateBody.
    std::span<const Vec3> vertices;
    std::span<const int> indices;  // TriangleMesh: three per triangle
    Vec3 meshScale = Vec3::One();
};

struct BodySettings {
    BodyKind kind = BodyKind::Static;
    float mass = 1.0f;           // dynamic bodies only
    float linearDamping = 0.0f;  // fraction of the speed lost per second, 0..1
    float angularDamping = 0.0f;
    bool useGravity = true;
    Vec3 linearFactor = Vec3::One();   // 0 on an axis freezes motion along it
    Vec3 angularFactor = Vec3::One();  // 0 on an axis freezes turning about it
    bool continuous = false;           // swept tests so fast bodies do not tunnel
    float maxAngularSpeed = 7.0f;      // radians per second; <= 0 means unlimited
    float friction = 0.6f;
    float restitution = 0.0f;
    bool operator==(const BodySettings&) const = default;
};

struct BodyDesc {
    BodySettings settings;
    bool isTrigger = false;
    PhysicsPose pose;
    // An empty list makes a body that is simulated but meets nothing.
    std::vector<ShapeDesc> shapes;
};

struct PhysicsRayHit {
    PhysicsBodyId body = kNoPhysicsBody;
    int shapeIndex = 0;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
};

struct PhysicsOverlap {
    PhysicsBodyId body = kNoPhysicsBody;
    int shapeIndex = 0;
    bool operator==(const PhysicsOverlap&) const = default;
};

struct PhysicsContactPoint {
    Vec3 pointOnA;
    Vec3 pointOnB;
    Vec3 normalOnB;           // unit, on B's surface pointing toward A
    float separation = 0.0f;  // negative while the shapes overlap
    float impulse = 0.0f;     // applied along the normal during the step
};

enum class PairPhase { Begin, Stay, End };

// One touching pair of shapes, ordered so that bodyA < bodyB (then shapeA < shapeB).
struct PhysicsPairEvent {
    PairPhase phase = PairPhase::Begin;
    bool trigger = false;
    PhysicsBodyId bodyA = kNoPhysicsBody;
    int shapeA = 0;
    PhysicsBodyId bodyB = kNoPhysicsBody;
    int shapeB = 0;
    // Empty for End and for triggers. Points into the world's own list, which lasts until
    // the next Step.
    std::span<const PhysicsContactPoint> points;
};

class IPhysicsWorld {
public:
    virtual ~IPhysicsWorld() = default;

    // Bodies. CreateBody returns kNoPhysicsBody (with a log line) for unusable shape data.
    // Calls naming an unknown body do nothing and read as zero.
    virtual PhysicsBodyId CreateBody(const BodyDesc& desc) = 0;
    virtual void DestroyBody(PhysicsBodyId body) = 0;
    virtual bool HasBody(PhysicsBodyId body) const = 0;

    virtual BodySettings GetSettings(PhysicsBodyId body) const = 0;
    // Applies what differs from the body's current settings. Switching kind keeps the pose.
    virtual void SetSettings(PhysicsBodyId body, const BodySettings& settings) = 0;

    // Placement. SetPose teleports. MoveKinematic makes a kinematic body travel to the
    // target during the next step, with the speed that takes, so it pushes what it meets.
    virtual PhysicsPose GetPose(PhysicsBodyId body) const = 0;
    virtual void SetPose(PhysicsBodyId body, const PhysicsPose& pose) = 0;
    virtual void MoveKinematic(PhysicsBodyId body, const PhysicsPose& target) = 0;
    // Moves one shape within its body (a child object that moved), keeping pairs alive.
    virtual void SetShapeLocalPose(PhysicsBodyId body, int shapeIndex,
                                   const PhysicsPose& local) = 0;

    // Motion of dynamic bodies; velocities of other kinds read as zero and cannot be set.
    virtual Vec3 GetLinearVelocity(PhysicsBodyId body) const = 0;
    virtual void SetLinearVelocity(PhysicsBodyId body, const Vec3& velocity) = 0;
    virtual Vec3 GetAngularVelocity(PhysicsBodyId body) const = 0;
    virtual void SetAngularVelocity(PhysicsBodyId body, const Vec3& velocity) = 0;
    // Pushes wake the body. Frozen axes (factors) take no share of them.
    virtual void ApplyForce(PhysicsBodyId body, const Vec3& force, ForceMode mode) = 0;
    virtual void ApplyForceAtPosition(PhysicsBodyId body, const Vec3& force, const Vec3& worldPoint,
                                      ForceMode mode) = 0;
    virtual void ApplyTorque(PhysicsBodyId body, const Vec3& torque, ForceMode mode) = 0;
    virtual bool IsSleeping(PhysicsBodyId body) const = 0;
    virtual void SetSleeping(PhysicsBodyId body, bool sleeping) = 0;

    // The world.
    virtual Vec3 GetGravity() const = 0;
    virtual void SetGravity(const Vec3& gravity) = 0;
    virtual void Step(float dt) = 0;
    // Pairs of the last Step, in a fixed order (same inputs, same order).
    virtual const std::vector<PhysicsPairEvent>& PairEvents() const = 0;

    // Queries. The direction need not be unit length; a zero direction hits nothing.
    virtual bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                         bool includeTriggers, PhysicsRayHit& hit) const = 0;
    virtual std::vector<PhysicsOverlap> OverlapSphere(const Vec3& center, float radius,
                                                      bool includeTriggers) const = 0;
};
