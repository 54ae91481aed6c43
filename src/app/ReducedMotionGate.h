// ReducedMotionGate: put on an effect after its particle bursts; with reduced motion the
// bursts are stopped as soon as the effect is shown, whoever showed it.
#pragma once

#include "engine/Component.h"

class ReducedMotionGate : public Component {
protected:
    void OnEnable() override;
};
