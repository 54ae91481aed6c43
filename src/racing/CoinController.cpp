/*
 * Moves a gold piece up and down along a triangle wave while turning it, until it is stopped.
 */
#include "racing/CoinController.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

void CoinController::Start() {
    _BaseY = transform().localPosition().y;
}

void CoinController::Update() {
    if (stop) {
        return;
    }
    const float dt = Time::deltaTime();
    _Clock = std::fmod(_Clock + dt, 2.0f * BobHalfPeriod);
    // Rises, then falls, evenly: clock 0.25 and 0.75 both give 0.5, a lift of 0.25.
    const float up =
        _Clock < BobHalfPeriod ? _Clock / BobHalfPeriod : 2.0f - _Clock / BobHalfPeriod;
    Vec3 p = transform().localPosition();
    p.y = _BaseY + BobHeight * up;
    transform().SetLocalPosition(p);
    transform().Rotate({0.0f, SpinDegreesPerSecond * dt, 0.0f});
}
