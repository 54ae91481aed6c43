#include "engine/ui/UIImage.h"

#include <cmath>
#include <utility>

#include "engine/ui/UITree.h"

void UIImage::Emit(const UINode& node, Color tint, DrawList& out) const {
    const Rect& r = node.local;
    Vec2 scale = node.toScreen.ScaleFactors();
    Vec2 pivotOnScreen = node.toScreen.Apply({0, 0});
    SpriteDraw sprite;
    sprite.texture = texture;
    sprite.space = DrawSpace::Screen;
    sprite.position = {pivotOnScreen.x, pivotOnScreen.y, 0.0f};
    sprite.size = {r.width * std::fabs(scale.x), r.height * scale.y};
    sprite.pivot = {r.width > 0 ? -r.x / r.width : 0.5f, r.height > 0 ? -r.y / r.height : 0.5f};
    sprite.rotationDegrees = node.toScreen.RotationDegrees();
    sprite.flipX = scale.x < 0;
    sprite.tint = color * tint;
    sprite.fill = fillMethod;
    sprite.fillAmount = Mathf::Clamp01(fillAmount);
    sprite.fillOrigin = fillOrigin;
    sprite.fillClockwise = fillClockwise;
    out.Add(std::move(sprite));
}
