// AnchorSeeking: chooses, every slowUpdateInterval seconds, the anchor the vehicle will
// swing around: the nearest one inside the detection area. While the vehicle is swinging
// the choice stays.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

class AnchorDetectionArea;
class PlayerControllerSwing;

class AnchorSeeking : public Component {
public:
    float slowUpdateInterval = 0.1f;
    Ref<GameObject> selectedTarget;
    Ref<PlayerControllerSwing> pc;
    Ref<AnchorDetectionArea> anchorDetectScript;

    // One choice, as the timer makes it.
    void SlowUpdate();

protected:
    void Start() override;
    void OnDisable() override { CancelInvoke("SlowUpdate"); }
};
