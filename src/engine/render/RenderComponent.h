// RenderComponent: the base of every component that shows something. Each frame that is
// drawn, the RenderSystem asks every active and enabled one to add its items to the draw
// list, in the order the components were created.
#pragma once

#include <cmath>

#include "base/DrawList.h"
#include "engine/Component.h"
#include "engine/Transform.h"

class RenderComponent : public Component {
public:
    virtual void Submit(DrawList& list) const = 0;

protected:
    // How far the object is turned about the view axis (z), counter-clockwise, in degrees:
    // flat things (sprites, labels) turn only that way.
    static float RollDegrees(const Transform& t) {
        Vec3 right = t.rotation() * Vec3::Right();
        return std::atan2(right.y, right.x) * Mathf::Rad2Deg;
    }
};
