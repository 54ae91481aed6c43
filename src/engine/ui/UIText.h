// UIText: a text laid out in the object's rectangle. Interface texts do not catch touches
// unless asked to, so a label over the board never swallows a tap.
#pragma once

#include <string>

#include "base/DrawList.h"
#include "engine/ui/UIGraphic.h"

class UIText : public UIGraphic {
public:
    UIText() { raycastTarget = false; }

    std::string text;  // UTF-8
    std::string font = "default";
    int fontSize = 36;
    bool bestFit = false;  // shrink between minSize and maxSize until the text fits
    int minSize = 10;
    int maxSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1.0f;

    // What the renderer gets for this text at the node's place.
    TextDraw MakeDraw(const UINode& node, Color tint) const;
    void Emit(const UINode& node, Color tint, DrawList& out) const override;
};
