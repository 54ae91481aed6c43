// Physics: the game's front door to the physics of the running engine (Engine::Current()).
// Without a running engine or physics system the queries find nothing and gravity reads
// as the usual (0, −9.81, 0).
#pragma once

#include <limits>
#include <vector>

#include "base/Math.h"
#include "engine/physics/RaycastHit.h"

class Collider;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Rays pass through triggers unless asked to stop at them.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Colliders touching or inside the ball. Triggers count unless asked not to: marker
    // volumes such as the swing anchors are triggers.
    static std::vector<Collider*> OverlapSphere(
        const Vec3& center, float radius,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    static Vec3 gravity();
    static void SetGravity(const Vec3& gravity);
};
