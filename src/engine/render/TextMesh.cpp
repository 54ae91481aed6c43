/*
 * Turns a text component into one world-space text draw, or none when there is nothing to show.
 */
#include "engine/render/TextMesh.h"

namespace {
constexpr float kTextPixelsPerUnit = 100.0f;
}

void TextMesh::Submit(DrawList& list) const {
    float scale = std::fabs(transform().lossyScale().y) * characterSize;
    if (text.empty() || scale <= 0.0f) {
        return;
    }
    TextDraw d;
    d.text = text;
    d.space = DrawSpace::World;
    d.position = transform().position();
    d.boxSize = {0, 0};  // as wide and tall as the text
    // The check above keeps this division off zero; with y scale 2 and characterSize 1 it gives 50
    // pixels per unit.
    d.worldPixelsPerUnit = kTextPixelsPerUnit / scale;
    d.font = font;
    d.fontSize = fontSize;
    d.wrap = false;
    d.bold = bold;
    d.anchor = anchor;
    d.lineSpacing = lineSpacing;
    d.color = color;
    d.rotationDegrees = RollDegrees(transform());
    d.sortingOrder = sortingOrder;
    list.Add(std::move(d));
}
