// PhysicsSystem: keeps the physics world in step with the objects that carry rigidbodies
// and colliders, and tells them about their contacts.
//
// Each fixed step (after the components' FixedUpdate):
//   1. bodies are brought up to date with the colliders (added, removed, reshaped);
//   2. bodies take their objects' transforms where game code moved them, and pending
//      MovePosition / MoveRotation;
//   3. the world steps;
//   4. moving bodies write their poses back to their transforms;
//   5. trigger and contact notices go to every component of both objects (and of the
//      objects of their rigidbodies): OnTriggerEnter/Stay/Exit with the other collider,
//      OnCollisionEnter/Stay/Exit with a Collision. Components that are switched off still
//      hear them, so they can switch themselves on; objects that are inactive do not.
//
// Which pairs report follows IPhysicsWorld.h: two static colliders never do, a trigger
// needs something that moves, a solid contact needs a dynamic body.
//
// A collider or rigidbody that is switched off, deactivated or destroyed leaves the world
// at once and its pairs end silently: neither side hears an exit.
//
// The world must outlive this system, and this system must outlive the objects of every
// engine it is added to (declare it before the engine).
#pragma once

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/Math.h"
#include "engine/IEngineSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "platform/IPhysicsWorld.h"

class Collider;
class Rigidbody;
class Transform;

class PhysicsSystem : public IEngineSystem {
public:
    explicit PhysicsSystem(IPhysicsWorld& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    IPhysicsWorld& world() { return _World; }
    const IPhysicsWorld& world() const { return _World; }

    void FixedStep(float dt) override;
    void AfterFixedSteps(float stepFraction) override;

    // Queries over the colliders in the world (as of the last change to them).
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                 QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                         QueryTriggerInteraction triggers);
    Vec3 gravity() const { return _World.GetGravity(); }
    void SetGravity(const Vec3& gravity) { _World.SetGravity(gravity); }
    // Bodies in the world made for components (tests, statistics).
    int bodyCount() const { return static_cast<int>(_Records.size()); }

    // Used by Rigidbody and Collider as they are switched on and off.
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // The body of a registered rigidbody, brought up to date first.
    PhysicsBodyId BodyOf(const Rigidbody& body);
    Rigidbody* AttachedRigidbody(const Collider& collider) const;

private:
    enum class Role { Rigidbody, Follower, Static };

    struct ShapePlan {
        Collider* collider = nullptr;
        ShapeDesc shape;
        std::uint64_t version = 0;
    };
    // What one body is made of. A rigidbody's solid colliders make its body (or its
    // triggers, when it has nothing solid); each trigger beside solids rides along as a
    // follower body; every collider without a rigidbody is a static body.
    struct BodyPlan {
        Role role = Role::Static;
        Rigidbody* rigidbody = nullptr;
        Transform* poseSource = nullptr;
        bool isTrigger = false;
        std::vector<ShapePlan> shapes;
    };
    struct BodyRecord {
        PhysicsBodyId id = kNoPhysicsBody;
        const void* owner = nullptr;  // the Rigidbody, or the Collider for the other roles
        BodyPlan plan;
        PhysicsPose lastPose;     // last pose exchanged with the transform
        unsigned generation = 0;  // the last refresh that still wanted it
        // Interpolated bodies: the poses before and after the last step, and the eased
        // pose shown on the transform between steps (while it is shown).
        PhysicsPose stepFrom;
        PhysicsPose stepTo;
        std::optional<PhysicsPose> shown;
    };
    struct Side {
        Collider* collider = nullptr;
        Rigidbody* rigidbody = nullptr;
    };

    void RefreshIfDirty();
    void Refresh();
    void GroupColliders();
    void PlanRigidbody(size_t index);
    void PlanSingle(Role role, Rigidbody* rigidbody, Collider& collider);
    bool AddShape(BodyPlan& plan, Collider& collider) const;
    void Apply(const BodyPlan& plan);
    static bool SameStructure(const BodyPlan& a, const BodyPlan& b);
    PhysicsBodyId Build(const BodyPlan& plan, const BodySettings& settings,
                        const PhysicsPose& pose);
    void DestroyRecord(PhysicsBodyId id);
    void PushPoses();
    void PullPoses();
    void Deliver(const std::vector<PhysicsPairEvent>& events);
    bool Resolve(PhysicsBodyId body, int shape, Side& side) const;

    IPhysicsWorld& _World;
    std::vector<Rigidbody*> _Rigidbodies;  // in the order they were switched on
    std::vector<Collider*> _Colliders;
    std::map<PhysicsBodyId, BodyRecord> _Records;
    std::unordered_map<const void*, PhysicsBodyId> _ByOwner;
    std::unordered_map<PhysicsBodyId, Vec3> _VelocityBeforeStep;
    bool _Dirty = false;
    unsigned _Generation = 0;

    // Scratch of Refresh and FixedStep, kept to spare allocations every step.
    std::unordered_map<const Rigidbody*, size_t> _IndexOf;
    std::vector<std::vector<Collider*>> _Solids;  // per rigidbody, by index
    std::vector<std::vector<Collider*>> _Triggers;
    std::vector<Collider*> _Statics;
    BodyPlan _Scratch;
    std::vector<PhysicsPairEvent> _Delivering;
    Collision _ForA;
    Collision _ForB;
};
