/*
 * Finds the tagged controller once at start and reports the Player's touch to it; further touches
 * change nothing, because ClearedAllObstacles returns once the flight has ended.
 */
#include "swing/ClearedEntireLevel.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "swing/GameController.h"

void ClearedEntireLevel::Start() {
    if (GameObject* holder = engine().FindWithTag("GameController")) {
        _Controller = holder->GetComponent<GameController>();
    }
}

void ClearedEntireLevel::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) {
        return;
    }
    if (GameController* controller = _Controller.get()) {
        controller->ClearedAllObstacles();
    }
}
