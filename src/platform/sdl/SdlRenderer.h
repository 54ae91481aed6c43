// SdlRenderer: draws DrawLists with SDL's 2D renderer, into a window or into an
// off-screen surface.
//
// Window: a portrait window (by default 90% of the display's height, 960 pixels when the
// display cannot be asked), resizable, with the 1080×1920 reference canvas scaled to fit
// and black bars beside or above it. It uses a GPU renderer when there is one and SDL's
// software renderer otherwise (also when the only GL driver draws on the processor). On a
// GPU, frames are composed into a texture the size of the canvas and then shown; in
// software they are drawn straight onto the window's surface, which keeps them. Either
// way the last frame can be saved at any time.
//
// Off-screen: a surface of a given size drawn by the software renderer, which needs no
// display or GPU (SDL_VIDEODRIVER=dummy). Nothing looks at it, so it reports that it
// does not present every frame; Draw() draws a list when asked (screenshots, tests,
// benchmarks).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/TextureLibrary.h"
#include "platform/IRenderer.h"
#include "platform/sdl/CanvasMapping.h"
#include "platform/sdl/SdlFramePainter.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlTextTextures.h"
#include "platform/sdl/SdlTextureCache.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"

class SdlRenderer : public IRenderer {
    struct Key {};

public:
    struct WindowOptions {
        std::string title = "Lapyard";
        int height = 0;  // 0: 90% of the display's height
        bool vsync = true;
        bool allowAccelerated = true;
    };

    // Null, with a log line, when SDL cannot make the window or the surface. Without
    // fonts, texts draw nothing. The pictures and fonts must outlive the renderer.
    static std::unique_ptr<SdlRenderer> OpenWindow(const TextureLibrary& pictures,
                                                   FontLibrary* fonts,
                                                   const WindowOptions& options);
    static std::unique_ptr<SdlRenderer> CreateOffscreen(const TextureLibrary& pictures,
                                                        FontLibrary* fonts, int width, int height);
    SdlRenderer(Key, const TextureLibrary& pictures, FontLibrary* fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // IRenderer.
    bool PresentsEveryFrame() const override { return _Window != nullptr; }
    void Draw(const DrawList& list) override;
    bool SaveScreenshot(const std::string& path) override;
    int OutputWidth() const override;
    int OutputHeight() const override;

    // Window.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    bool IsFullscreen() const;
    // A point in window coordinates (as SDL reports the mouse) in reference pixels.
    Vec2 WindowToReference(Vec2 windowPoint) const;
    SDL_Window* window() const { return _Window.get(); }

    // Both.
    // Where the reference canvas lies on the output now.
    CanvasMapping Canvas() const;
    bool IsSoftware() const { return _Software; }
    // The last drawn frame as a new ARGB8888 surface; null on failure (logged).
    SdlSurfacePtr ReadPixels();
    // Frames drawn so far (a frame grabber tells a fresh frame from one it has seen).
    std::uint64_t framesDrawn() const { return _FramesDrawn; }
    // Hands the canvas of the last drawn frame to `look` where the processor already
    // holds it (the software renderer's surface, XRGB8888, `pitch` pixels a row), without
    // a copy. False, without calling it, when the frame is on a GPU or none was drawn.
    using FrameLook =
        std::function<void(const std::uint32_t* pixels, int width, int height, int pitch)>;
    bool LookAtFrame(const FrameLook& look);
    // Shrinks the last drawn frame on the GPU to `width`×`height` and reads that small
    // picture into `out` (ARGB8888, `width` a row), so that only it crosses back to the
    // processor. False in software, when nothing was drawn, or on failure.
    bool ReadShrunkFrame(int width, int height, std::uint32_t* out);
    // Builds these pictures at their natural size now instead of on first use.
    void Preload(const std::vector<std::string>& names);
    SDL_Renderer* renderer() const { return _Renderer.get(); }
    SdlTextureCache& pictures() { return *_Pictures; }
    SdlTextTextures& texts() { return *_Texts; }
    std::size_t lastTriangleCount() const { return _Painter ? _Painter->lastTriangleCount() : 0; }
    // Items of the last frame that came from the picture of its steady bottom layers.
    std::size_t lastSteadyCount() const { return _Painter ? _Painter->lastSteadyCount() : 0; }
    // Whether the steady bottom layers are kept as one picture (on by default).
    void UseSteadyLayer(bool on) { _Painter->UseSteadyLayer(on); }
    // Lets go of what can be made again (the steady layer's picture, unless the last
    // frame used it) and hands memory freed since back to the system.
    void ReleaseUnusedMemory();

private:
    bool InitWindow(const WindowOptions& options);
    bool OpenPlainWindow(const std::string& title, int width, int height, Uint32 flags);
    bool InitOffscreen(int width, int height);
    void InitDrawing();
    bool EnsureFrameTexture(const CanvasMapping& canvas);
    void PresentWindow(const CanvasMapping& canvas);
    static void ReturnFreeMemory();

    const TextureLibrary& _Library;
    std::unique_ptr<TextRasterizer> _Rasterizer;
    std::optional<SdlVideo> _Video;
    SdlWindowPtr _Window;
    SdlSurfacePtr _Surface;
    SdlRendererPtr _Renderer;
    SdlTexturePtr _Frame;  // window only: the composed canvas
    int _FrameWidth = 0;
    int _FrameHeight = 0;
    bool _Software = true;
    bool _HasFrame = false;
    std::uint64_t _FramesDrawn = 0;
    SdlTexturePtr _Shrunk;  // GPU only: the last size ReadShrunkFrame was asked for
    std::uint64_t _BuildsReturned = 0;
    std::unique_ptr<SdlTextureCache> _Pictures;
    std::unique_ptr<SdlTextTextures> _Texts;
    std::unique_ptr<SdlFramePainter> _Painter;
};
