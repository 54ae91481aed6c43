// RaycastHit: where a ray met a collider. QueryTriggerInteraction: whether a query sees
// trigger colliders.
#pragma once

#include "base/Math.h"

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Vec3 point;
    Vec3 normal;  // unit, on the surface that was hit
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null when the collider is static
    Transform* transform = nullptr;  // the collider's object
};
