/*
 * Forwards collisions and triggers to the controller and drops them when there is none.
 */
#include "racing/PlayerContactRelay.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "racing/PlayerController.h"

void PlayerContactRelay::Awake() {
    // A controller assigned beforehand is kept; otherwise one is looked up among the parents.
    if (!controller) {
        controller = gameObject().GetComponentInParent<PlayerController>();
    }
}

void PlayerContactRelay::OnCollisionEnter(const Collision& collision) {
    if (PlayerController* c = controller.get(); c && collision.gameObject) {
        c->OnCarContact(*collision.gameObject);
    }
}

void PlayerContactRelay::OnTriggerEnter(Collider& other) {
    if (PlayerController* c = controller.get()) {
        c->OnCarTrigger(other);
    }
}
