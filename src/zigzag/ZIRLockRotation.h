// ZIRLockRotation: keeps a child facing the way it faced at start while its parent turns
// (a label over the car stays readable through the corners).
#pragma once

#include "base/Math.h"
#include "engine/Component.h"

class ZIRLockRotation : public Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    Quat _Rotation = Quat::Identity();
};
