#include "engine/render/MeshRenderer.h"

void MeshRenderer::Submit(DrawList& list) const {
    if (!mesh || mesh->indices.empty()) {
        return;
    }
    const Transform& t = transform();
    MeshDraw d;
    d.mesh = mesh.get();
    d.position = t.position();
    d.rotation = t.rotation();
    d.scale = t.lossyScale();
    d.color = material.color;
    d.lit = lit;
    d.sortingOrder = sortingOrder;
    list.meshes.push_back(d);
}
