// UIGraphic: something an interface object draws (a picture or a text), with its colour
// and whether it catches touches.
#pragma once

#include "base/Math.h"
#include "engine/Component.h"

struct DrawList;
struct UINode;

class UIGraphic : public Component {
public:
    Color color = Color::White();
    // A touch target also stops touches from reaching what lies behind it, even when it
    // is transparent.
    bool raycastTarget = true;

    // Appends this graphic's screen items; `tint` carries the opacity of the groups above
    // and the state colour of a button drawn with it.
    virtual void Emit(const UINode& node, Color tint, DrawList& out) const = 0;
};
