// SwingRope: the rope between the vehicle and the anchor it swings around, a band of two
// points drawn in the world while it is enabled.
#pragma once

#include "engine/render/RenderComponent.h"

class SwingRope : public RenderComponent {
public:
    Vec3 from;
    Vec3 to;
    float width = 0.14f;
    Color color = Color::FromHex(0xFFF6E0);
    int sortingOrder = 5;

    void Submit(DrawList& list) const override;
};
