// SdlFramePainter: issues the SDL calls for one DrawList onto the current render target.
//
// Order: camera background, the world layer, then the screen layer; inside a layer by
// sortingOrder and submission order. In a frame with meshes the world layer shares one
// depth order with the mesh triangles: each world item (sprite, text, particle batch,
// ribbon) is painted among the triangles at the depth of its position, so a gold piece
// behind a car is hidden by it. Meshes of a sortingOrder below 0 (ground, road) lie under
// every world item, those above 0 over every one.
//
// Sprites take the cheapest call that draws them right: an unrotated sprite is one
// texture copy at the picture's own size (SdlTextureCache builds it so), a picture of one
// colour is a filled rectangle, a turned sprite is one turned copy, and only radially
// filled sprites and turned plain rectangles go through triangles.
//
// The bottom of the frame that has not changed for a few frames is kept as one picture
// (SdlStaticLayer) and copied whole; the items above it are drawn as usual.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "base/DrawList.h"
#include "base/ViewProjection.h"
#include "platform/sdl/CanvasMapping.h"
#include "platform/sdl/SdlMeshBatcher.h"
#include "platform/sdl/SdlStaticLayer.h"
#include "platform/sdl/SdlTextTextures.h"
#include "platform/sdl/SdlTextureCache.h"

class SdlFramePainter {
public:
    SdlFramePainter(SDL_Renderer* renderer, SdlTextureCache& pictures, SdlTextTextures& texts);

    // Draws the list into the canvas; `output` is the whole target (cleared black where
    // the canvas does not cover it).
    void Paint(const DrawList& list, const CanvasMapping& canvas, int outputWidth,
               int outputHeight);

    std::size_t lastTriangleCount() const { return _Meshes.triangleCount(); }
    // How many items of the last frame came from the steady layer.
    std::size_t lastSteadyCount() const { return _LastSteady; }
    // Lets the steady layer's picture go (memory clean-up); it is made again when needed.
    void DropSteadyLayer() { _Static.Drop(); }
    // On by default; off draws every item every frame (comparisons, measurements).
    void UseSteadyLayer(bool on) {
        _UseSteady = on;
        _Static.Drop();
    }

private:
    using SortKey = PaintKey;
    // Where an item lands: output pixels, and output pixels per unit of its size.
    struct Placement {
        float x = 0.0f;
        float y = 0.0f;
        float pixelsPerUnit = 1.0f;
    };
    // A sprite's visible part in its own frame: output pixels around its pivot (y down),
    // texture coordinates in [0, 1] per tile, y down.
    struct Quad {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    };

    struct RibbonVertex {
        SDL_FPoint at;
        float halfWidth = 0.0f;
        SDL_Color color{};
        bool visible = false;
    };

    void CollectItems(const DrawList& list);
    void PaintBackground(const DrawList& list, int outputWidth, int outputHeight);
    // Copies the steady layer (made anew when needed); returns how many items it holds.
    std::size_t PaintSteadyLayer(const DrawList& list, int outputWidth, int outputHeight);
    void DrawItems(const DrawList& list, std::size_t first, std::size_t end);
    void DrawSprite(const SpriteDraw& sprite);
    void DrawText(const TextDraw& text);
    void DrawParticles(const ParticleBatchDraw& batch);
    void DrawRibbon(const RibbonDraw& ribbon);
    void DrawWorldAmongMeshes(const DrawList& list);
    void DrawMeshIndices(std::size_t first, std::size_t end);
    // Distance of a world item in front of the camera.
    float DepthOf(const DrawList& list, const SortKey& key) const;

    bool Place(DrawSpace space, const Vec3& position, Placement& out) const;
    // False when the item is clipped away entirely.
    bool UseClip(bool clip, const Rect& referenceRect);
    void CopyAxisAligned(const PictureTexture& picture, const Quad& q, const Placement& p,
                         Color tint);
    void FillAxisAligned(const Quad& q, const Placement& p, Color color);
    void CopyTurned(const PictureTexture& picture, const Quad& q, const Placement& p,
                    float rotation, Color tint);
    void DrawPolygon(SDL_Texture* texture, const Quad& q, const Placement& p, float rotation,
                     Color tint, const SpriteDraw& sprite);
    void AppendRadialFan(const Quad& q, const SpriteDraw& sprite);
    void SubmitGeometry(SDL_Texture* texture);

    SDL_Renderer* _Renderer;
    SdlTextureCache& _Pictures;
    SdlTextTextures& _Texts;
    SdlMeshBatcher _Meshes;
    std::optional<ViewProjection> _View;
    CanvasMapping _Canvas;
    SDL_Rect _Bounds{};
    SDL_Rect _Clip{};

    std::vector<SortKey> _WorldKeys;
    std::vector<SortKey> _ScreenKeys;
    std::vector<SortKey> _Keys;                          // world, then screen
    std::vector<std::pair<float, std::size_t>> _Depths;  // world items by depth
    SdlStaticLayer _Static;
    std::size_t _LastSteady = 0;
    bool _UseSteady = true;
    std::vector<std::uint32_t> _Sequence[4];
    std::vector<SDL_FPoint> _Local;  // polygon corners in the sprite's frame
    std::vector<SDL_Vertex> _Vertices;
    std::vector<int> _Indices;
    std::vector<RibbonVertex> _Ribbon;
};
