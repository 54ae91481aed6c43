// SdlMeshBatcher: turns the 3D meshes of a draw list into flat-shaded triangles in output
// pixels, ready for SDL_RenderGeometry.
//
// Per mesh: skipped whole when its bounds lie outside the view; its corners are taken
// straight from model to camera space in one matrix, and checked against the view's edges
// only when its bounds cross them. Per triangle: back faces dropped (in the mesh's own
// space, by its face normals, before anything is moved), shaded by the light (ambient
// plus the diffuse term, per face, in the face's own colour tinted by the draw's), cut to the view
// volume, projected. Then everything is sorted back to front (painter's algorithm): by the mesh's
// sortingOrder first, then by the triangle's mean depth, far to near, in submission order on ties.
//
// SDL's software fill walks a triangle's whole bounding box, so a large or long thin
// polygon costs far more than its area. Polygons are cut along a fixed grid of horizontal
// screen bands before they are handed over; each band's box then hugs its piece. Every
// polygon that crosses a band line is cut, so an edge shared by two faces is cut at the
// same points on both sides and no seam opens between them.
//
// The sorted polygons can be drawn in parts (IndexEnd), so items of the world layer can be
// painted between them at their own depth.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "base/DrawList.h"
#include "base/ViewProjection.h"
#include "platform/sdl/CanvasMapping.h"

class SdlMeshBatcher {
public:
    // Output pixels of one screen band. 0 turns the cutting off (comparisons,
    // measurements).
    static constexpr float DefaultBandHeight = 48.0f;

    void Build(const DrawList& list, const ViewProjection& view, const CanvasMapping& canvas);
    void SetBandHeight(float pixels) { _BandHeight = pixels; }

    const std::vector<SDL_Vertex>& vertices() const { return _Vertices; }
    const std::vector<int>& indices() const { return _Indices; }
    // Every triangle fully opaque: the batch may be drawn without blending.
    bool opaque() const { return _Opaque; }
    std::size_t triangleCount() const { return _Indices.size() / 3; }
    // Meshes of the last build skipped whole because the camera could not see them.
    std::size_t culledMeshCount() const { return _Culled; }

    // The sorted polygons, back to front.
    std::size_t polygonCount() const { return _Sorted.size(); }
    int PolygonOrder(std::size_t i) const { return _Sorted[i].sortingOrder; }
    float PolygonDepth(std::size_t i) const { return _Sorted[i].depth; }
    // Where polygon i's triangles end in indices().
    std::size_t IndexEnd(std::size_t i) const { return _Sorted[i].indexEnd; }

private:
    struct Polygon {
        int sortingOrder = 0;
        float depth = 0.0f;
        std::uint32_t first = 0;  // into _Points
        std::uint32_t count = 0;
        SDL_Color color{};
    };
    struct SortedPolygon {
        int sortingOrder = 0;
        float depth = 0.0f;
        std::size_t indexEnd = 0;
    };
    // Where a mesh's bounds lie: outside the view, across its edge (corners need checking
    // one by one), or wholly inside it (no corner needs cutting).
    enum class Reach { Outside, Crossing, Inside };

    void Prepare(const LightDraw& light, const ViewProjection& view, const CanvasMapping& canvas);
    Reach Visible(const MeshDraw& mesh, const ViewProjection& view) const;
    void AddMesh(const MeshDraw& mesh, const LightDraw& light, const ViewProjection& view,
                 const CanvasMapping& canvas, bool wholeInside);
    void Sort();
    // Lists the orders in use; false when there are too many for the quick sort.
    bool RankOrders();
    // The faces of the guard-banded view volume a camera-space point lies beyond, one bit
    // each (0: inside).
    std::uint8_t Outside(const Vec3& view) const;
    SDL_FPoint ToOutput(const Vec3& view) const;
    // Cuts the triangle to the view volume; the result is left in _Clip.
    void Clip(const ViewProjection& view);
    void Emit(const Polygon& p);
    void EmitFan(const SDL_FPoint* points, std::size_t count, SDL_Color color);
    void EmitBands(const Polygon& p, float top, float bottom);

    std::vector<Vec3> _Clip;
    std::vector<Vec3> _ClipScratch;
    std::vector<SDL_FPoint> _Points;
    std::vector<SDL_FPoint> _Band;
    std::vector<SDL_FPoint> _BandScratch;
    std::vector<Polygon> _Polygons;
    std::vector<std::uint64_t> _Order;  // polygon indices, sorted (keys while sorting)
    std::vector<std::uint64_t> _OrderScratch;
    std::vector<int> _Ranks;  // the sortingOrders in use, lowest first
    std::vector<SortedPolygon> _Sorted;
    std::vector<SDL_Vertex> _Vertices;
    std::vector<int> _Indices;
    float _BandHeight = DefaultBandHeight;

    // This build's camera and light, in the numbers the inner loops use (see Prepare).
    bool _Perspective = false;
    float _Near = 0.0f;
    float _Far = 0.0f;
    float _HalfW0 = 0.0f;
    float _HalfWSlope = 0.0f;
    float _HalfH0 = 0.0f;
    float _HalfHSlope = 0.0f;
    float _CentreX = 0.0f;
    float _CentreY = 0.0f;
    float _ScaleX = 0.0f;
    float _ScaleY = 0.0f;
    Vec3 _TowardsLight;  // camera space
    std::size_t _Culled = 0;
    bool _Opaque = true;
};
