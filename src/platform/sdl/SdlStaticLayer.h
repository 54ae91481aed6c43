// SdlStaticLayer: the bottom of the frame that has not changed for a while (background,
// track, board, labels), kept as one opaque picture the size of the output, so a frame
// copies it once instead of blending every item under it again.
//
// The painter hands it each frame's items in drawing order. Leading sprites and texts that
// have stayed exactly the same for StableFrames frames are steady; the layer stands for the
// steady prefix. It is drawn with the very calls a frame would make, onto the same
// background, so the frame's pixels do not change by using it. Anything else about the
// frame changing (camera, output size, canvas, a replaced picture) lets it go.
//
// StableFrames is longer than the texture cache's wait for a new size, so a layer never
// keeps a picture that was drawn scaled while its own size was still being built.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "base/DrawList.h"
#include "platform/sdl/CanvasMapping.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlTextureCache.h"

// One item of a frame in drawing order.
struct PaintKey {
    int sortingOrder = 0;
    std::uint32_t sequence = 0;
    DrawKind kind = DrawKind::Sprite;
    std::uint32_t index = 0;
};

class SdlStaticLayer {
public:
    static constexpr int StableFrames = SdlTextureCache::SteadyFrames + 2;

    // What the layer's pixels depend on besides its items.
    struct Context {
        CameraDraw camera;
        CanvasMapping canvas;
        int outputWidth = 0;
        int outputHeight = 0;
        std::uint32_t pictureChanges = 0;

        bool operator==(const Context& o) const {
            return camera == o.camera && canvas.originX == o.canvas.originX &&
                   canvas.originY == o.canvas.originY && canvas.scale == o.canvas.scale &&
                   outputWidth == o.outputWidth && outputHeight == o.outputHeight &&
                   pictureChanges == o.pictureChanges;
        }
    };

    // Compares this frame with the last one. Returns how many leading items are steady
    // now (0 when none, or when the frame has 3D meshes, which are drawn under them).
    std::size_t Observe(const Context& context, const DrawList& list,
                        const std::vector<PaintKey>& keys);

    // Items the current picture stands for; 0 when there is none.
    std::size_t bakedCount() const { return _Baked; }
    // The output-sized target to draw a new layer into; null when SDL cannot make one.
    SDL_Texture* BeginBake(SDL_Renderer* renderer);
    void EndBake(std::size_t count) { _Baked = count; }
    SDL_Texture* texture() const { return _Texture.get(); }
    void Drop();

private:
    struct Seen {
        DrawKind kind = DrawKind::Sprite;
        SpriteDraw sprite;
        TextDraw text;
        int age = 0;  // frames it has stayed the same
    };
    static bool Same(const Seen& seen, const DrawList& list, const PaintKey& key);
    static void Remember(Seen& seen, const DrawList& list, const PaintKey& key);

    Context _Context;
    bool _HasContext = false;
    std::vector<Seen> _Seen;
    SdlTexturePtr _Texture;
    int _TextureWidth = 0;
    int _TextureHeight = 0;
    std::size_t _Baked = 0;
};
