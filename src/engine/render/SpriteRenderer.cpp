/*
 * Packs the component's fields and the object's transform into one world-space draw for the list.
 */
#include "engine/render/SpriteRenderer.h"

void SpriteRenderer::Submit(DrawList& list) const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    SpriteDraw d;
    d.texture = sprite;
    d.space = DrawSpace::World;
    d.position = t.position();
    d.size = {size.x * scale.x, size.y * scale.y};
    d.pivot = pivot;
    d.rotationDegrees = RollDegrees(t);
    d.tint = color;
    d.uv = uv;
    // Read before the next line drops the sign; two mirrorings cancel out.
    d.flipX = flipX != (d.size.x < 0.0f);
    d.size = {std::fabs(d.size.x), std::fabs(d.size.y)};
    d.sortingOrder = sortingOrder;
    list.Add(std::move(d));
}
