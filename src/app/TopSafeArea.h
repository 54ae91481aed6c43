// TopSafeArea: moves an interface object down, clear of the notch or status bar at the
// top of the screen, by the height of the screen the safe area leaves out at the top.
// The offset is taken from the object's first place, so enabling it again does not move
// it further down.
#pragma once

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

class TopSafeArea : public Component {
public:
    Ref<GameObject> _TransformArea;  // the object to move; this object when unset

    // The pixels left out at the top, with the safe area's y measured from the bottom.
    static float TopInset(float screenHeight, float safeHeight, float safeYFromBottom);

protected:
    void OnEnable() override;

private:
    Ref<GameObject> _OriginOf;  // the object whose first place _Origin is
    Vec3 _Origin;
};
