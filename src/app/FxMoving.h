// FxMoving: a decorative object sliding left and right between two local points at a
// random speed, turning round at each end.
#pragma once

#include "base/Math.h"
#include "engine/Component.h"

class FxMoving : public Component {
public:
    static constexpr float MinSpeed = 0.8f;
    static constexpr float MaxSpeed = 1.0f;

    Vec3 _PositionStart;
    Vec3 _PositionEnd;
    Vec3 _TransformPosition;  // the local position being moved
    bool _Direction = true;   // true: to the right (towards the end point)
    float _Speed = 1.0f;

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Face();
    float RandomRange(float a, float b) const;
};
