/*
 * Slides an object between two x bounds, keeping the position in a field that Update advances and
 * LateUpdate writes to the transform.
 */
#include "app/FxMoving.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/IRandom.h"

float FxMoving::RandomRange(float a, float b) const {
    Engine& e = engine();
    // Without a random source the midpoint is used: the speed becomes 0.9, and the direction draw
    // gives 0.5, which is not below 0.5, so the object starts leftwards.
    return e.HasRandom() ? e.random().Range(a, b) : (a + b) * 0.5f;
}

void FxMoving::OnEnable() {
    _TransformPosition = transform().localPosition();
    _TransformPosition.x = RandomRange(_PositionStart.x, _PositionEnd.x);
    _TransformPosition.z = 0.0f;
    _Speed = RandomRange(MinSpeed, MaxSpeed);
    _Direction = RandomRange(0.0f, 1.0f) < 0.5f;
    Face();
}

void FxMoving::Face() {
    transform().SetLocalEulerAngles(_Direction ? Vec3{0, 0, 0} : Vec3{0, 180, 0});
}

void FxMoving::Update() {
    float step = Time::deltaTime() * _Speed;
    if (_Direction) {
        _TransformPosition.x += step;
        // Only the bound ahead is tested, so overshooting by part of a step cannot flip the
        // direction back on the next frame.
        if (_TransformPosition.x >= _PositionEnd.x) {
            _Direction = false;
            Face();
            _Speed = RandomRange(MinSpeed, MaxSpeed);
        }
        return;
    }
    _TransformPosition.x -= step;
    if (_TransformPosition.x <= _PositionStart.x) {
        _Direction = true;
        Face();
        _Speed = RandomRange(MinSpeed, MaxSpeed);
    }
}

void FxMoving::LateUpdate() {
    transform().SetLocalPosition(_TransformPosition);
}
