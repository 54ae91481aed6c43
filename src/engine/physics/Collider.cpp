/*
 * Ties a collider's enabled state to its place in the physics system, using _System, which the
 * system itself sets and clears, to tell whether there is anything to undo or to ask.
 */
#include "engine/physics/Collider.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsSystem.h"

Rigidbody* Collider::attachedRigidbody() const {
    return _System ? _System->AttachedRigidbody(*this) : nullptr;
}

void Collider::OnEnable() {
    PhysicsSystem* system = engine().GetSystem<PhysicsSystem>();
    if (!system) {
        Log::Warning("[Physics] No physics system: the collider of \"" + gameObject().name() +
                     "\" will not take part");
        return;
    }
    system->Register(*this);
}

void Collider::OnDisable() {
    if (_System) {
        _System->Unregister(*this);
    }
}
