/*
 * Turns an image's rectangle into sprites for the draw list. A sliced image with a texture and
 * valid borders gives one sprite for each piece of its slice; anything else gives a single sprite
 * that carries the fill settings. Both paths build their sprites in Piece, so placement, turn,
 * mirroring and tint agree.
 */
#include "engine/ui/UIImage.h"

#include <cmath>
#include <utility>

#include "engine/ui/UITree.h"

void UIImage::SetSliced(const std::string& picture, const NineSlice& borders) {
    texture = picture;
    type = ImageType::Sliced;
    slice = borders;
}

// `r` lies in the object's own frame with the pivot at the origin, so -r.x / r.width is the pivot
// as a fraction of this piece: x -50 and width 200 give 0.25. For a piece away from the pivot it
// falls outside 0 to 1.
SpriteDraw UIImage::Piece(const UINode& node, const Rect& r, Color tint) const {
    Vec2 scale = node.toScreen.ScaleFactors();
    Vec2 pivotOnScreen = node.toScreen.Apply({0, 0});
    SpriteDraw sprite;
    sprite.texture = texture;
    sprite.space = DrawSpace::Screen;
    sprite.position = {pivotOnScreen.x, pivotOnScreen.y, 0.0f};
    sprite.size = {r.width * std::fabs(scale.x), r.height * scale.y};
    // Every piece turns and scales about the object's pivot, so a turned or scaled button
    // stays in one piece.
    sprite.pivot = {r.width > 0 ? -r.x / r.width : 0.5f, r.height > 0 ? -r.y / r.height : 0.5f};
    sprite.rotationDegrees = node.toScreen.RotationDegrees();
    sprite.flipX = scale.x < 0;
    sprite.tint = color * tint;
    return sprite;
}

void UIImage::Emit(const UINode& node, Color tint, DrawList& out) const {
    if (type == ImageType::Sliced && !texture.empty() && slice.Valid()) {
        bool mirrored = node.toScreen.ScaleFactors().x < 0;
        for (const NineSlice::Piece& piece : slice.Layout(node.local)) {
            Rect part = piece.target;
            if (mirrored) {
                // The renderer mirrors each piece's picture; the pieces swap sides here.
                part.x = -(part.x + part.width);
            }
            SpriteDraw sprite = Piece(node, part, tint);
            sprite.uv = piece.uv;
            out.Add(std::move(sprite));
        }
        return;
    }
    SpriteDraw sprite = Piece(node, node.local, tint);
    sprite.fill = fillMethod;
    sprite.fillAmount = Mathf::Clamp01(fillAmount);
    sprite.fillOrigin = fillOrigin;
    sprite.fillClockwise = fillClockwise;
    out.Add(std::move(sprite));
}
