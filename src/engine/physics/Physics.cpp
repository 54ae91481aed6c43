/*
 * Forwards static calls to the physics system of the current engine. The system is looked up anew
 * on every call, so no pointer is kept here that could outlive an engine.
 */
#include "engine/physics/Physics.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

PhysicsSystem* CurrentSystem() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<PhysicsSystem>() : nullptr;
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      QueryTriggerInteraction triggers) {
    PhysicsSystem* system = CurrentSystem();
    // Without a system `hit` keeps what it held before, so callers must test the result first.
    return system && system->Raycast(origin, direction, hit, maxDistance, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius,
                                              QueryTriggerInteraction triggers) {
    PhysicsSystem* system = CurrentSystem();
    return system ? system->OverlapSphere(center, radius, triggers) : std::vector<Collider*>{};
}

Vec3 Physics::gravity() {
    PhysicsSystem* system = CurrentSystem();
    return system ? system->gravity() : kDefaultGravity;
}

void Physics::SetGravity(const Vec3& gravity) {
    PhysicsSystem* system = CurrentSystem();
    // The value is not stored for later: gravity() goes on returning the default, and a system
    // created afterwards does not learn of this call.
    if (!system) {
        Log::Warning("[Physics] No physics system: gravity not set");
        return;
    }
    system->SetGravity(gravity);
}
