// Collision: what one side of a solid contact learns about the other, handed to
// OnCollisionEnter / OnCollisionStay / OnCollisionExit of every component on both objects.
// Each side gets its own copy, seen from itself.
#pragma once

#include <vector>

#include "base/Math.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;              // unit, pointing from the other collider toward this one
    float separation = 0.0f;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the body that moves it; null for a static collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // that object's transform
    // The other side's velocity minus this side's, just before the step: a ball falling
    // onto the floor sees it coming up at the ball's speed.
    Vec3 relativeVelocity;
    Vec3 impulse;                        // total push of the step on this side
    std::vector<ContactPoint> contacts;  // empty in OnCollisionExit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The first contact when `index` is out of range, or a zero contact when there is none.
    ContactPoint GetContact(int index) const {
        if (contacts.empty()) {
            return {};
        }
        return index >= 0 && index < contactCount() ? contacts[index] : contacts.front();
    }
};
