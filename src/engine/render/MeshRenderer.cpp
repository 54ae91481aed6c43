#include "engine/render/MeshRenderer.h"

#include <cmath>

void MeshRenderer::Submit(DrawList& list) const {
    if (!mesh || mesh->indices.empty()) {
        return;
    }
    const Transform& t = transform();
    MeshDraw d;
    d.mesh = mesh.get();
    d.position = t.position() + PatternShift();
    d.rotation = t.rotation();
    d.scale = t.lossyScale();
    d.color = material.color;
    d.lit = lit;
    d.sortingOrder = sortingOrder;
    list.meshes.push_back(d);
}

Vec3 MeshRenderer::PatternShift() const {
    const float repeat = mesh->patternRepeat;
    if (repeat <= 0.0f) {
        return {};
    }
    // Only the part of the offset within one repeat matters: the pattern looks the same a
    // whole repeat further on, and the mesh stays where its object put it.
    const Vec2& offset = material.mainTextureOffset;
    Vec3 local{(offset.x - std::floor(offset.x)) * repeat, 0.0f,
               (offset.y - std::floor(offset.y)) * repeat};
    if (!std::isfinite(local.x) || !std::isfinite(local.z)) {
        return {};
    }
    const Transform& t = transform();
    return t.rotation() * Vec3::Scale(t.lossyScale(), local);
}
