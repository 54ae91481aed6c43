// ZIRRandomizeTransform: varies a decoration once, at start, so no two trees beside the
// road look alike: its angles about each axis, its scale and its colour.
//
// Each range is (least, most). With `uniformScale` the y and z scales are drawn from the
// x range, but each axis still gets its own draw, so the three may differ. One colour of
// `colorList` (none: the colours stay) goes to every mesh of the object and its children.
#pragma once

#include <vector>

#include "base/Math.h"
#include "engine/Component.h"

class ZIRRandomizeTransform : public Component {
public:
    Vec2 rotationRangeX{0.0f, 360.0f};
    Vec2 rotationRangeY{0.0f, 360.0f};
    Vec2 rotationRangeZ{0.0f, 360.0f};
    Vec2 scaleRangeX{1.0f, 1.3f};
    Vec2 scaleRangeY{1.0f, 1.3f};
    Vec2 scaleRangeZ{1.0f, 1.3f};
    bool uniformScale = true;
    std::vector<Color> colorList;

protected:
    void Start() override;
};
