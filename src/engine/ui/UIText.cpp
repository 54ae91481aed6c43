/*
 * Turns a text and its node's place into a screen-space draw entry: centre, box, font sizes and
 * rotation come from the node's matrix, the rest from the fields.
 */
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UITree.h"

namespace {
// Rounds to the nearest whole size and never below 1: size 36 at scale 0.5 gives 18, at scale 0
// gives 1.
int Scaled(int size, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}
}  // namespace

TextDraw UIText::MakeDraw(const UINode& node, Color tint) const {
    const Rect& r = node.local;
    Vec2 scale = node.toScreen.ScaleFactors();
    Vec2 centre = node.toScreen.Apply(r.Center());
    // A scaled object (a button's press bounce) scales its text with it.
    float glyphScale = std::fabs(scale.y);
    TextDraw draw;
    draw.text = text;
    draw.space = DrawSpace::Screen;
    draw.position = {centre.x, centre.y, 0.0f};
    // Sizes take the absolute scale, so a mirrored object gets the same box as an unmirrored one.
    draw.boxSize = {r.width * std::fabs(scale.x), r.height * glyphScale};
    draw.font = font;
    draw.fontSize = Scaled(fontSize, glyphScale);
    draw.bestFit = bestFit;
    draw.minSize = Scaled(minSize, glyphScale);
    draw.maxSize = Scaled(maxSize, glyphScale);
    draw.wrap = wrap;
    draw.bold = bold;
    draw.anchor = alignment;
    draw.lineSpacing = lineSpacing;
    draw.color = color * tint;
    draw.rotationDegrees = node.toScreen.RotationDegrees();
    return draw;
}

void UIText::Emit(const UINode& node, Color tint, DrawList& out) const {
    if (text.empty()) {
        return;
    }
    out.Add(MakeDraw(node, tint));
}
