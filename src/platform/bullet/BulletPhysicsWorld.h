// BulletPhysicsWorld: the physics world on Bullet, used by the window and by headless runs
// alike. One Step is exactly one Bullet step of the given length (no sub-stepping, no
// interpolation), so the same inputs give bit-identical poses.
//
// Every body is a Bullet rigid body over a compound shape, so its shapes keep their index
// in contact reports and ray hits. Triggers are rigid bodies without contact response;
// their overlaps come from the dispatcher's contact manifolds, like solid contacts.
// The centre of mass is the volume-weighted centre of the shapes; poses handed in and out
// are of the body origin, not of the centre of mass.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/IPhysicsWorld.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

class BulletPhysicsWorld : public IPhysicsWorld {
public:
    BulletPhysicsWorld();
    ~BulletPhysicsWorld() override;
    BulletPhysicsWorld(const BulletPhysicsWorld&) = delete;
    BulletPhysicsWorld& operator=(const BulletPhysicsWorld&) = delete;

    PhysicsBodyId CreateBody(const BodyDesc& desc) override;
    void DestroyBody(PhysicsBodyId body) override;
    bool HasBody(PhysicsBodyId body) const override;
    int BodyCount() const { return static_cast<int>(_Bodies.size()); }

    BodySettings GetSettings(PhysicsBodyId body) const override;
    void SetSettings(PhysicsBodyId body, const BodySettings& settings) override;

    PhysicsPose GetPose(PhysicsBodyId body) const override;
    void SetPose(PhysicsBodyId body, const PhysicsPose& pose) override;
    void MoveKinematic(PhysicsBodyId body, const PhysicsPose& target) override;
    void SetShapeLocalPose(PhysicsBodyId body, int shapeIndex, const PhysicsPose& local) override;

    Vec3 GetLinearVelocity(PhysicsBodyId body) const override;
    void SetLinearVelocity(PhysicsBodyId body, const Vec3& velocity) override;
    Vec3 GetAngularVelocity(PhysicsBodyId body) const override;
    void SetAngularVelocity(PhysicsBodyId body, const Vec3& velocity) override;
    void ApplyForce(PhysicsBodyId body, const Vec3& force, ForceMode mode) override;
    void ApplyForceAtPosition(PhysicsBodyId body, const Vec3& force, const Vec3& worldPoint,
                              ForceMode mode) override;
    void ApplyTorque(PhysicsBodyId body, const Vec3& torque, ForceMode mode) override;
    bool IsSleeping(PhysicsBodyId body) const override;
    void SetSleeping(PhysicsBodyId body, bool sleeping) override;

    Vec3 GetGravity() const override;
    void SetGravity(const Vec3& gravity) override;
    void Step(float dt) override;
    const std::vector<PhysicsPairEvent>& PairEvents() const override { return _Events; }

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, bool includeTriggers,
                 PhysicsRayHit& hit) const override;
    std::vector<PhysicsOverlap> OverlapSphere(const Vec3& center, float radius,
                                              bool includeTriggers) const override;

    // Longest ray the world casts; longer (or infinite) rays are cut to it.
    static constexpr float kMaxRayDistance = 10000.0f;

    // One body's Bullet objects; defined beside the implementation.
    struct Body;

private:
    struct PairKey {
        PhysicsBodyId bodyA = kNoPhysicsBody;
        int shapeA = 0;
        PhysicsBodyId bodyB = kNoPhysicsBody;
        int shapeB = 0;
        auto operator<=>(const PairKey&) const = default;
    };

    Body* Find(PhysicsBodyId id) const;
    bool IsDynamic(const Body* body) const;
    void AddToWorld(Body& body);
    void RemoveFromWorld(Body& body);
    void ConfigureKind(Body& body);
    void ApplyMotionSettings(Body& body);
    void ApplyGravity(Body& body);
    void ClampAngularSpeed(Body& body);
    void MoveKinematicBodies();
    void CollectPairs();

    // Declared in build order; the destructor takes the bodies out first.
    std::unique_ptr<btDefaultCollisionConfiguration> _Configuration;
    std::unique_ptr<btCollisionDispatcher> _Dispatcher;
    std::unique_ptr<btBroadphaseInterface> _Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _World;

    std::map<PhysicsBodyId, std::unique_ptr<Body>> _Bodies;
    PhysicsBodyId _NextId = 1;
    Vec3 _Gravity{0.0f, -9.81f, 0.0f};
    std::vector<PairKey> _Touching;  // sorted; pairs touching after the last step
    std::vector<PhysicsPairEvent> _Events;
    std::vector<PhysicsContactPoint> _Points;  // what the events' points look into

    // Scratch of CollectPairs, kept to spare allocations every step.
    struct FoundPoint {
        PairKey key;
        bool trigger = false;
        size_t order = 0;
        PhysicsContactPoint point;
    };
    struct FoundPair {
        PairKey key;
        bool trigger = false;
        size_t first = 0;
        size_t count = 0;
    };
    std::vector<FoundPoint> _Found;
    std::vector<FoundPair> _Pairs;
    std::vector<PairKey> _NowTouching;
};
