// SdlMeshBatcher: turns the 3D meshes of a draw list into one batch of flat-shaded
// triangles in output pixels, ready for a single SDL_RenderGeometry call.
//
// Per triangle: model → world, back faces dropped, shaded by the light (ambient plus the
// diffuse term, per face), cut to the view volume, projected. Then everything is sorted
// back to front (painter's algorithm): by the mesh's sortingOrder first, then by the
// triangle's mean depth, far to near, in submission order on ties.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "base/DrawList.h"
#include "base/ViewProjection.h"
#include "platform/sdl/CanvasMapping.h"

class SdlMeshBatcher {
public:
    void Build(const DrawList& list, const ViewProjection& view, const CanvasMapping& canvas);

    const std::vector<SDL_Vertex>& vertices() const { return _Vertices; }
    const std::vector<int>& indices() const { return _Indices; }
    // Every triangle fully opaque: the batch may be drawn without blending.
    bool opaque() const { return _Opaque; }
    std::size_t triangleCount() const { return _Indices.size() / 3; }

private:
    struct Polygon {
        int sortingOrder = 0;
        float depth = 0.0f;
        std::uint32_t first = 0;  // into _Points
        std::uint32_t count = 0;
        SDL_Color color{};
    };
    void AddMesh(const MeshDraw& mesh, const LightDraw& light, const ViewProjection& view,
                 const CanvasMapping& canvas);
    // Cuts the triangle to the view volume; the result is left in _Clip.
    void Clip(const ViewProjection& view);

    std::vector<Vec3> _World;
    std::vector<Vec3> _View;
    std::vector<Vec3> _Clip;
    std::vector<Vec3> _ClipScratch;
    std::vector<SDL_FPoint> _Points;
    std::vector<Polygon> _Polygons;
    std::vector<std::uint32_t> _Order;
    std::vector<SDL_Vertex> _Vertices;
    std::vector<int> _Indices;
    bool _Opaque = true;
};
