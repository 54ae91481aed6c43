// MeshRenderer: a solid 3D shape (see MeshFactory) drawn with its object's position,
// rotation and scale, flat-shaded in its material's colour.
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"

class MeshRenderer : public RenderComponent {
public:
    std::shared_ptr<const Mesh> mesh;
    Material material;
    bool lit = true;
    // Lower orders are drawn first whatever their depth (ground under cars).
    int sortingOrder = 0;

    void Submit(DrawList& list) const override;
};
