/*
 * Offers two ways to get pixels. GrabDrawn takes the frame that the attached renderer has just
 * drawn, using that renderer's frame count to tell a new frame from one already taken. Grab draws
 * a list itself on an off-screen renderer, kept in a map by size so that later calls of that size
 * reuse it.
 */
#include "platform/gif/SdlFrameGrabber.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/SdlRenderer.h"

SdlFrameGrabber::SdlFrameGrabber(const TextureLibrary& pictures, FontLibrary* fonts)
    : _Pictures(pictures), _Fonts(fonts) {}

SdlFrameGrabber::~SdlFrameGrabber() = default;

void SdlFrameGrabber::TakeDrawnFramesFrom(IRenderer* renderer) {
    _Drawn = dynamic_cast<SdlRenderer*>(renderer);
    // Counting starts from now, so a frame drawn before the renderer was attached does not pass as
    // new.
    _LastSeen = _Drawn ? _Drawn->framesDrawn() : 0;
}

bool SdlFrameGrabber::GrabDrawn(int width, int height, GrabbedFrame& frame) {
    if (!_Drawn || width <= 0 || height <= 0 || _Drawn->framesDrawn() == _LastSeen) {
        return false;
    }
    bool ok = _Drawn->LookAtFrame([&](const std::uint32_t* pixels, int w, int h, int pitch) {
        frame.width = w;
        frame.height = h;
        frame.pixels.resize(static_cast<std::size_t>(w) * h);
        // Copied row by row because `pitch` may be wider than the picture: with w 320 and pitch
        // 352, row 2 starts at pixel 704 in the source and at 640 in the copy.
        for (int y = 0; y < h; ++y) {
            std::copy_n(pixels + static_cast<std::size_t>(y) * pitch, w,
                        frame.pixels.data() + static_cast<std::size_t>(y) * w);
        }
    });
    // Without a surface to look at, the renderer shrinks the frame, so the result has the asked
    // size rather than the drawn one.
    if (!ok) {
        frame.pixels.resize(static_cast<std::size_t>(width) * height);
        ok = _Drawn->ReadShrunkFrame(width, height, frame.pixels.data());
        frame.width = width;
        frame.height = height;
    }
    if (ok) {
        // Set only on success, so a failed grab can be tried again on the same frame.
        _LastSeen = _Drawn->framesDrawn();
    }
    return ok;
}

bool SdlFrameGrabber::Grab(const DrawList& list, int width, int height,
                           std::vector<std::uint32_t>& pixels) {
    pixels.clear();
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Looking up a new size inserts a null entry, which is erased below if no renderer can be
    // made.
    auto& surface = _Surfaces[{width, height}];
    if (!surface) {
        surface = SdlRenderer::CreateOffscreen(_Pictures, _Fonts, width, height);
        if (!surface) {
            _Surfaces.erase({width, height});
            return false;
        }
    }
    surface->Draw(list);
    if (surface->OutputWidth() != width || surface->OutputHeight() != height) {
        return false;
    }
    // Read straight into the caller's buffer: the clip asks for a frame every few game
    // frames, and a fresh surface and a second copy each time cost more than the read.
    pixels.resize(static_cast<std::size_t>(width) * height);
    const SDL_Rect area{0, 0, width, height};
    // SDL wants the row length in bytes: 4 a pixel, so 1280 for a width of 320.
    if (SDL_RenderReadPixels(surface->renderer(), &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             width * 4) != 0) {
        pixels.clear();
        return false;
    }
    return true;
}

void SdlFrameGrabber::Release(int width, int height) {
    _Surfaces.erase({width, height});
}
