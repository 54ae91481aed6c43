// GemPickUp: a gem of the swing column. Touched by the vehicle it counts one gem for this
// flight, plays the coin sound and hides, which hands it back to the spawner's pool.
#pragma once

#include "engine/Component.h"

class GemPickUp : public Component {
protected:
    void OnTriggerEnter(Collider& other) override;
};
