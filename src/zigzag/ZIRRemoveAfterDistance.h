// ZIRRemoveAfterDistance: clears a road object once the camera has left it behind: when
// the object's x is more than `distance` below the camera's x. The road only ever grows
// toward +x and +z, so x alone tells what lies behind.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

class ZIRRemoveAfterDistance : public Component {
public:
    float distance = 10.0f;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<GameObject> _Camera;
};
