// Collider: the shape of an object for contacts, triggers and ray casts.
//
// A collider moves with the nearest Rigidbody on its object or above it; with none it is
// static and follows its object's transform. A trigger collider reports overlaps through
// OnTriggerEnter / OnTriggerStay / OnTriggerExit and never pushes or is pushed.
// Sizes are in the object's own space and scale with it. Changes to the fields below take
// effect at the next physics step. Switching the collider off (or its object) takes it out
// of the world at once, without exit notices on either side.
#pragma once

#include <cstdint>

#include "base/Math.h"
#include "engine/Component.h"
#include "platform/IPhysicsWorld.h"

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;  // offset of the shape from the object's origin

    // The rigidbody that moves this collider, or null when it is static.
    Rigidbody* attachedRigidbody() const;

    // The shape in the object's own frame, sized for `lossyScale`. `onRigidbody` asks for a
    // shape a moving body can carry. False when the collider has nothing to offer.
    virtual bool DescribeShape(const Vec3& lossyScale, bool onRigidbody, ShapeDesc& out) const = 0;
    // Changes whenever shape data that DescribeShape points into is replaced.
    virtual std::uint64_t shapeVersion() const { return 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    PhysicsSystem* _System = nullptr;  // set while registered
};
