// ClearedEntireLevel: the trigger across the column at the level's end; the vehicle passing
// it clears the level.
#pragma once

#include "engine/Component.h"

class GameController;

class ClearedEntireLevel : public Component {
protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Ref<GameController> _Controller;
};
