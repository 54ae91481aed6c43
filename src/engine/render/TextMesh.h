// TextMesh: a line of text standing in the world (scores over a column, a height marker).
// The anchor says which point of the text sits on the object's position. At
// characterSize 1 a text pixel is a hundredth of a world unit, so fontSize 36 is 0.36
// units tall; the object's y scale multiplies that.
#pragma once

#include <string>

#include "engine/render/RenderComponent.h"

class TextMesh : public RenderComponent {
public:
    std::string text;
    std::string font = "default";
    int fontSize = 36;
    float characterSize = 1.0f;
    bool bold = false;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    Color color = Color::White();
    int sortingOrder = 0;

    void Submit(DrawList& list) const override;
};
