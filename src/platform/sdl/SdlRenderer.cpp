/*
 * Draws finished draw lists through SDL, either into a window or onto an off-screen surface, and
 * reads the result back for screenshots. Both factories choose an SDL renderer first and then call
 * InitDrawing, since the picture cache, text cache and painter are built on that renderer.
 * Off-screen and software frames are painted straight onto the output surface, while an
 * accelerated window gets its frame in a texture that is then copied between the bars. The
 * read-back methods tell these routes apart by _Window and _Software, and refuse to work until
 * Draw has set _HasFrame.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "base/Log.h"

namespace {
constexpr int kFallbackWindowHeight = 960;
constexpr float kDisplayShare = 0.9f;
// At four bytes a pixel, a surface of 8192 by 8192 already takes 256 MiB.
constexpr int kMaxSurfaceSide = 8192;

std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The name is checked too, because building a std::string from a null pointer is undefined.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) {
        return "unknown";
    }
    return info.name;
}

// A renderer that cannot be queried counts as software, which sends Draw down the direct painting
// route.
bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
}

// The name of the GL driver behind an OpenGL renderer, or "" for other renderers.
std::string GlDriverName(SDL_Renderer* renderer) {
    const std::string name = RendererName(renderer);
    // rfind with position 0 tests the prefix only, so "opengl" and "opengles2" both pass.
    // glGetString needs a current context, hence the second test.
    if (name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) {
        return "";
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Looked up at run time, so this code needs no link to a GL library. A missing function and a
    // null string both end as "".
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// A GL driver that draws on the processor: it costs more time and far more memory than
// SDL's own software renderer drawing the same frame.
bool IsProcessorGl(const std::string& driver) {
    // Matches a marker anywhere in the name, case-sensitively, so "llvmpipe (LLVM, 256 bits)" is
    // caught. The empty name of a renderer without GL matches nothing and is kept.
    for (const char* marker : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (driver.find(marker) != std::string::npos) {
            return true;
        }
    }
    return false;
}
}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

SdlRenderer::SdlRenderer(Key, const TextureLibrary& pictures, FontLibrary* fonts)
    : _Library(pictures) {
    // Without fonts _Rasterizer stays null, and InitDrawing hands that null on to the text
    // textures.
    if (fonts) {
        _Rasterizer = std::make_unique<TextRasterizer>(*fonts);
    }
}

// Members are destroyed in reverse order of their declaration. Textures need their renderer, and a
// renderer needs its window or surface, so reordering members in the class changes the teardown.
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const TextureLibrary& pictures,
                                                     FontLibrary* fonts,
                                                     const WindowOptions& options) {
    auto renderer = std::make_unique<SdlRenderer>(Key{}, pictures, fonts);
    // On failure the partly set up object is destroyed here and the caller gets null; the reason
    // has been logged by then.
    if (!renderer->InitWindow(options)) {
        return nullptr;
    }
    renderer->InitDrawing();
    return renderer;
}

// Starts no video subsystem and leaves _Window null, which is how the other methods recognise an
// off-screen renderer.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(const TextureLibrary& pictures,
                                                          FontLibrary* fonts, int width,
                                                          int height) {
    auto renderer = std::make_unique<SdlRenderer>(Key{}, pictures, fonts);
    if (!renderer->InitOffscreen(width, height)) {
        return nullptr;
    }
    renderer->InitDrawing();
    return renderer;
}

bool SdlRenderer::InitWindow(const WindowOptions& options) {
    // Video has to be running before the display is queried or a window is created.
    _Video.emplace();
    if (!_Video->Ready()) {
        Log::Error("[Renderer] Video did not start: " + _Video->error());
        return false;
    }
    int height = options.height;
    // A height of zero or less asks for one that fits the display: 1045 usable rows times 0.9 is
    // 940.5, cut to 940.
    if (height <= 0) {
        SDL_Rect usable;
        height = SDL_GetDisplayUsableBounds(0, &usable) == 0
                     ? static_cast<int>(usable.h * kDisplayShare)
                     : kFallbackWindowHeight;
        // Catches a query that succeeds with a useless size: one usable row would be cut to 0 and
        // so becomes the fallback.
        height = height > 0 ? height : kFallbackWindowHeight;
    }
    // The width always follows from the height, so a new window has the reference aspect to the
    // nearest pixel.
    int width = static_cast<int>(std::lround(height * ReferenceScreen::Aspect));
    // Smooth scaling for the GPU path; the software path draws pictures at their size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // With high DPI allowed, the drawable area can hold more pixels than width by height, so later
    // code asks for the output size instead of reusing these numbers.
    if (!OpenPlainWindow(options.title, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)) {
        return false;
    }
    if (options.allowAccelerated) {
        // Target textures are required because Draw paints an accelerated frame into one.
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) {
            flags |= SDL_RENDERER_PRESENTVSYNC;
        }
        // A failure here is not an error yet: _Renderer stays null and the software branch below
        // takes over.
        _Renderer.reset(SDL_CreateRenderer(_Window.get(), -1, flags));
        const std::string driver = _Renderer ? GlDriverName(_Renderer.get()) : "";
        if (IsProcessorGl(driver)) {
            Log::Info("[Renderer] " + driver +
                      " draws on the processor; using the software renderer");
            // The renderer belongs to the current window, so it goes before OpenPlainWindow
            // destroys that window.
            _Renderer.reset();
            // A window made for GL keeps the driver loaded; a plain one lets it go.
            if (!OpenPlainWindow(options.title, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)) {
                return false;
            }
        }
    }
    if (!_Renderer) {
        // Without this SDL shows software frames through a GL context, which costs more
        // than drawing them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Pictures scaled the way the off-screen surface scales them, so a window's
        // screenshot matches a headless one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        // Reached when acceleration is not allowed, failed, or was turned down above. SDL reads
        // the scale quality hint as each texture is created, so it must be settled before the
        // caches exist.
        _Renderer.reset(SDL_CreateRenderer(_Window.get(), -1,
                                           SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!_Renderer) {
        Log::Error(std::string("[Renderer] No renderer for the window: ") + SDL_GetError());
        return false;
    }
    // Asked of the renderer itself rather than taken from the branch above. Draw and the read-back
    // methods pick their route by this flag.
    _Software = IsSoftwareRenderer(_Renderer.get());
    Log::Info("[Renderer] Window " + std::to_string(width) + "x" + std::to_string(height) +
              " drawn by " + RendererName(_Renderer.get()));
    return true;
}

bool SdlRenderer::OpenPlainWindow(const std::string& title, int width, int height, Uint32 flags) {
    // Passing the new window straight to reset would create it while the old one still exists;
    // clearing first keeps the two from overlapping.
    _Window.reset();
    _Window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags));
    if (!_Window) {
        Log::Error(std::string("[Renderer] Could not open the window: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer::InitOffscreen(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        Log::Error("[Renderer] Impossible off-screen size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return false;
    }
    // ARGB8888 is one of the layouts LookAtFrame accepts, so off-screen pixels can be viewed
    // without conversion.
    _Surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (_Surface) {
        // The renderer draws into the surface without owning it, so _Surface must outlive
        // _Renderer.
        _Renderer.reset(SDL_CreateSoftwareRenderer(_Surface.get()));
    }
    // Covers both failures, since without a surface no renderer was attempted.
    if (!_Renderer) {
        Log::Error(std::string("[Renderer] Could not make the off-screen surface: ") +
                   SDL_GetError());
        return false;
    }
    _Software = true;
    return true;
}

void SdlRenderer::InitDrawing() {
    _Pictures = std::make_unique<SdlTextureCache>(_Renderer.get(), _Library);
    _Texts = std::make_unique<SdlTextTextures>(_Renderer.get(), _Rasterizer.get());
    // Comes last because it takes references to the two caches made above.
    _Painter = std::make_unique<SdlFramePainter>(_Renderer.get(), *_Pictures, *_Texts);
}

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------

int SdlRenderer::OutputWidth() const {
    if (_Surface) {
        return _Surface->w;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_Renderer.get(), &w, &h);
    return w;
}

int SdlRenderer::OutputHeight() const {
    if (_Surface) {
        return _Surface->h;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_Renderer.get(), &w, &h);
    return h;
}

CanvasMapping SdlRenderer::Canvas() const {
    // Worked out afresh on each call, so a resized window is followed without any resize handling
    // here.
    return CanvasMapping::Fit(OutputWidth(), OutputHeight());
}

void SdlRenderer::Draw(const DrawList& list) {
    _Pictures->BeginFrame();
    _Texts->BeginFrame();
    // Must be measured before a render target is set: SDL reports the target's size, not the
    // window's, while one is active.
    CanvasMapping canvas = Canvas();
    if (!_Window || _Software) {
        // In software the window's own surface keeps the frame: drawing there directly
        // saves a canvas-sized picture and one copy of it every frame.
        _Painter->Paint(list, canvas, OutputWidth(), OutputHeight());
        if (_Window) {
            SDL_RenderPresent(_Renderer.get());
        } else {
            // SDL may queue drawing commands. With nothing to present, the flush is what makes
            // them reach the surface, whose memory LookAtFrame reads directly.
            SDL_RenderFlush(_Renderer.get());
        }
        _HasFrame = true;
        ++_FramesDrawn;
    } else if (EnsureFrameTexture(canvas)) {
        SDL_SetRenderTarget(_Renderer.get(), _Frame.get());
        // The texture holds only the canvas, so the scale is kept and the offset dropped. With a
        // bar of 100 pixels on the left, texture column 0 later lands on output column 100.
        CanvasMapping inFrame{0.0f, 0.0f, canvas.scale};
        _Painter->Paint(list, inFrame, _FrameWidth, _FrameHeight);
        // The window has to be the target again before presenting, or the frame would be copied
        // into itself.
        SDL_SetRenderTarget(_Renderer.get(), nullptr);
        _HasFrame = true;
        PresentWindow(canvas);
        ++_FramesDrawn;
    }
    // Trims only after a frame in which the build count moved: going from 12 to 15 trims once, and
    // the next frame, still at 15, does not.
    if (_Pictures->buildCount() != _BuildsReturned) {
        _BuildsReturned = _Pictures->buildCount();
        ReturnFreeMemory();
    }
}

void SdlRenderer::ReleaseUnusedMemory() {
    // A layer the last frame was copied from is in use; one it was not is only memory.
    if (_Painter->lastSteadyCount() == 0) {
        // Dropped before the trim below, so that whatever it frees can be handed back as well.
        _Painter->DropSteadyLayer();
    }
    ReturnFreeMemory();
}

void SdlRenderer::ReturnFreeMemory() {
    // Painting a picture borrows canvases many times its texture's size. The allocator
    // keeps such blocks once freed, so the memory of the pictures painted at the start
    // would stay with the game for good unless handed back.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool SdlRenderer::EnsureFrameTexture(const CanvasMapping& canvas) {
    // Measured with a zero offset, so moving the canvas within the window does not by itself force
    // a new texture.
    SDL_Rect size = CanvasMapping{0.0f, 0.0f, canvas.scale}.Bounds();
    // SDL refuses textures without area, so a canvas shrunk to nothing still gets one pixel.
    size.w = std::max(size.w, 1);
    size.h = std::max(size.h, 1);
    if (_Frame && size.w == _FrameWidth && size.h == _FrameHeight) {
        return true;
    }
    _Frame.reset(SDL_CreateTexture(_Renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, size.w, size.h));
    if (!_Frame) {
        Log::Error(std::string("[Renderer] Could not make the frame texture: ") + SDL_GetError());
        _FrameWidth = _FrameHeight = 0;
        return false;
    }
    // The copy to the window then replaces pixels outright, whatever alpha the painting left in
    // the frame.
    SDL_SetTextureBlendMode(_Frame.get(), SDL_BLENDMODE_NONE);
    _FrameWidth = size.w;
    _FrameHeight = size.h;
    // A new texture has undefined contents, so read-back is refused until Draw has painted it.
    _HasFrame = false;
    return true;
}

void SdlRenderer::PresentWindow(const CanvasMapping& canvas) {
    SDL_RenderSetClipRect(_Renderer.get(), nullptr);
    SDL_SetRenderDrawColor(_Renderer.get(), 0, 0, 0, 255);
    // The back buffer is undefined after a present, so the bars need clearing every time, not only
    // after a resize.
    SDL_RenderClear(_Renderer.get());
    SDL_Rect dst = canvas.Bounds();
    // The size comes from the texture, which keeps the copy one to one even if the bounds at this
    // offset round to a different size.
    dst.w = _FrameWidth;
    dst.h = _FrameHeight;
    SDL_RenderCopy(_Renderer.get(), _Frame.get(), nullptr, &dst);
    SDL_RenderPresent(_Renderer.get());
}

// ---------------------------------------------------------------------------
// Screenshots
// ---------------------------------------------------------------------------

SdlSurfacePtr SdlRenderer::ReadPixels() {
    if (!_HasFrame) {
        Log::Error("[Renderer] Nothing has been drawn yet");
        return nullptr;
    }
    // The canvas without the bars around it: the frame texture, or that part of the
    // window's surface.
    const bool fromTexture = _Window && !_Software;
    SDL_Rect area{0, 0, OutputWidth(), OutputHeight()};
    if (fromTexture) {
        area = {0, 0, _FrameWidth, _FrameHeight};
    } else if (_Window) {
        SDL_Rect whole = area;
        SDL_Rect bounds = Canvas().Bounds();
        // Keeps the read inside the surface: bounds starting at column 50 and 951 wide, in a
        // window 1000 wide, are cut to 950.
        if (!SDL_IntersectRect(&whole, &bounds, &area)) {
            Log::Error("[Renderer] The window shows no canvas to read");
            return nullptr;
        }
    }
    SdlSurfacePtr out(
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) {
        Log::Error(std::string("[Renderer] Could not read the frame: ") + SDL_GetError());
        return nullptr;
    }
    if (fromTexture) {
        // SDL reads from the current target, and the window's own contents are not dependable
        // after a present.
        SDL_SetRenderTarget(_Renderer.get(), _Frame.get());
    }
    int result = SDL_RenderReadPixels(_Renderer.get(), &area, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                                      out->pitch);
    if (fromTexture) {
        // Restored before the result is checked, so a failed read does not leave later drawing
        // aimed at the frame texture.
        SDL_SetRenderTarget(_Renderer.get(), nullptr);
    }
    if (result != 0) {
        Log::Error(std::string("[Renderer] Could not read the frame: ") + SDL_GetError());
        return nullptr;
    }
    return out;
}

bool SdlRenderer::LookAtFrame(const FrameLook& look) {
    // An accelerated frame lives in a texture with no directly readable pixels; ReadShrunkFrame
    // serves that case.
    if (!_HasFrame || (_Window && !_Software)) {
        return false;
    }
    SDL_Surface* surface = _Window ? SDL_GetWindowSurface(_Window.get()) : _Surface.get();
    // Both formats keep red, green and blue in the same bits of a 32-bit value. In RGB888 the top
    // byte is unused, so the callback cannot rely on alpha.
    if (!surface || (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                     surface->format->format != SDL_PIXELFORMAT_RGB888)) {
        return false;
    }
    SDL_Rect area{0, 0, surface->w, surface->h};
    if (_Window) {
        SDL_Rect whole = area;
        SDL_Rect bounds = Canvas().Bounds();
        if (!SDL_IntersectRect(&whole, &bounds, &area)) {
            return false;
        }
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return false;
    }
    // SDL counts the pitch in bytes and the callback gets it in four-byte pixels. It may exceed
    // the area's width, so rows must be stepped by pitch.
    const int pitch = surface->pitch / 4;
    // With the area at column 20, row 10 and a pitch of 640, the first pixel is 10 * 640 + 20 =
    // 6420 values in.
    const auto* first = static_cast<const std::uint32_t*>(surface->pixels) +
                        static_cast<std::size_t>(area.y) * pitch + area.x;
    // The pointer is good only during this call, as the surface is unlocked right after and the
    // next frame overwrites it.
    look(first, area.w, area.h, pitch);
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    return true;
}

// Fills out with width * height packed values: 64 by 36 needs room for 2304, in rows of 256 bytes.
bool SdlRenderer::ReadShrunkFrame(int width, int height, std::uint32_t* out) {
    if (!_HasFrame || !_Window || _Software || !_Frame || width <= 0 || height <= 0 || !out) {
        return false;
    }
    int w = 0, h = 0;
    // The small texture is kept between calls and made again only when the requested size changes.
    if (!_Shrunk || SDL_QueryTexture(_Shrunk.get(), nullptr, nullptr, &w, &h) != 0 || w != width ||
        h != height) {
        _Shrunk.reset(SDL_CreateTexture(_Renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height));
        if (!_Shrunk) {
            return false;
        }
        SDL_SetTextureBlendMode(_Shrunk.get(), SDL_BLENDMODE_NONE);
    }
    // The frame is copied through the GPU's linear filter; the frame's own scale mode
    // is put back so that the window keeps showing it as before.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(_Frame.get(), &mode);
    SDL_SetTextureScaleMode(_Frame.get(), SDL_ScaleModeLinear);
    SDL_SetRenderTarget(_Renderer.get(), _Shrunk.get());
    SDL_RenderSetClipRect(_Renderer.get(), nullptr);
    // Null rectangles stretch the whole frame over the whole target, so a request of another
    // aspect distorts the picture.
    bool ok = SDL_RenderCopy(_Renderer.get(), _Frame.get(), nullptr, nullptr) == 0;
    const SDL_Rect area{0, 0, width, height};
    ok = ok && SDL_RenderReadPixels(_Renderer.get(), &area, SDL_PIXELFORMAT_ARGB8888, out,
                                    width * 4) == 0;
    // Target and scale mode are put back whether or not the copy and the read succeeded.
    SDL_SetRenderTarget(_Renderer.get(), nullptr);
    SDL_SetTextureScaleMode(_Frame.get(), mode);
    return ok;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    SdlSurfacePtr pixels = ReadPixels();
    // ReadPixels has already logged the reason.
    if (!pixels) {
        return false;
    }
    if (IMG_SavePNG(pixels.get(), path.c_str()) != 0) {
        Log::Error("[Renderer] Could not save the screenshot \"" + path + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Window
// ---------------------------------------------------------------------------

void SdlRenderer::SetFullscreen(bool on) {
    if (!_Window) {
        return;
    }
    // The desktop variant keeps the display's resolution and resizes the window, so the next Draw
    // picks up the new size through Canvas.
    if (SDL_SetWindowFullscreen(_Window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("[Renderer] Could not change full screen: ") + SDL_GetError());
    }
}

bool SdlRenderer::IsFullscreen() const {
    // SDL's desktop full-screen flag contains this bit, so one test covers both kinds of full
    // screen.
    return _Window && (SDL_GetWindowFlags(_Window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

Vec2 SdlRenderer::WindowToReference(Vec2 windowPoint) const {
    Vec2 output = windowPoint;
    if (_Window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(_Window.get(), &ww, &wh);
        // Scales window units to output pixels: in a window 400 wide with 800 output pixels, x 100
        // becomes 200. The test avoids dividing by zero, and off-screen points are taken as output
        // pixels already.
        if (ww > 0 && wh > 0) {
            output = {windowPoint.x * OutputWidth() / ww, windowPoint.y * OutputHeight() / wh};
        }
    }
    return Canvas().ToReference(output);
}

void SdlRenderer::Preload(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // The result is ignored; the call is made for its effect on the cache. Builds counted here
        // are noticed by the next Draw, which then returns the freed memory.
        _Pictures->GetNatural(name);
    }
}
