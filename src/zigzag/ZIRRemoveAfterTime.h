// ZIRRemoveAfterTime: a short-lived object (a burst, a spark) that removes itself once
// `removeAfter` seconds of game time have passed. The count follows the scaled clock, so a
// paused run keeps its effects where they are.
#pragma once

#include "engine/Component.h"

class ZIRRemoveAfterTime : public Component {
public:
    float removeAfter = 1.0f;

protected:
    void Update() override;
};
