// PlayerContactRelay: sits on the player's car body and hands its contacts and triggers to
// the PlayerController above it.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

class PlayerController;

class PlayerContactRelay : public Component {
public:
    Ref<PlayerController> controller;

protected:
    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
};
