// MeshRenderer: a solid 3D shape (see MeshFactory) drawn with its object's position,
// rotation and scale, flat-shaded in its material's colour.
//
// A mesh with a pattern (Mesh::patternRepeat, e.g. MeshFactory::Ground) is slid along its
// own x and z by its material's mainTextureOffset, in repeats: a ground that follows the
// camera and takes the offset −camera / repeat keeps its pattern fixed in the world.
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

private:
    Vec3 PatternShift() const;
};
