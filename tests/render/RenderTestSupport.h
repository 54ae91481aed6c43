// Helpers of the drawing tests: an off-screen renderer and pixel reading.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "base/DrawList.h"
#include "base/TextureLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/text/FontLibrary.h"

// Lets a drawing test render a DrawList without a window and ask which colour came out at a point.
// OffscreenFixture keeps the pictures, the renderer and the last frame; Draw renders and reads the
// pixels back, after which AtReference and At look a single pixel up through PixelOf. Draw has to
// come first, since there is no frame before it. Colours are compared as 8-bit channels, exactly
// or within a tolerance.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    static Rgb Of(const Color& c) { return {c.R8(), c.G8(), c.B8()}; }
    bool Near(const Rgb& o, int tolerance = 2) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The pixel of any 32-bit surface, in its own format.
inline Rgb PixelOf(SDL_Surface* surface, int x, int y) {
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
        // No real pixel has negative channels, so a missing frame or a point off the surface
        // cannot equal an expected colour, not even black.
        return {-1, -1, -1};
    }
    SDL_LockSurface(surface);
    // Rows lie pitch bytes apart, which may be more than w * 4, so only the column is found by
    // pixel size.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + x * 4, 4);
    SDL_UnlockSurface(surface);
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return {r, g, b};
}

// Fonts are slow to open; the drawing tests share one library.
inline FontLibrary& SharedFonts() {
    static FontLibrary fonts;
    return fonts;
}

// An off-screen software renderer and its last frame.
class OffscreenFixture {
public:
    explicit OffscreenFixture(int width = 540, int height = 960, bool withFonts = false) {
        renderer = SdlRenderer::CreateOffscreen(pictures, withFonts ? &SharedFonts() : nullptr,
                                                width, height);
    }

    void Draw(const DrawList& list) {
        renderer->Draw(list);
        frame = renderer->ReadPixels();
    }
    // The pixel under a point of the reference canvas.
    Rgb AtReference(float x, float y) const {
        // At the default 540 x 960 the scale is 0.5, so reference point (540, 960) reads pixel
        // (270, 480).
        CanvasMapping m = renderer->Canvas();
        return PixelOf(frame.get(), static_cast<int>(std::floor(m.originX + x * m.scale)),
                       static_cast<int>(std::floor(m.originY + y * m.scale)));
    }
    Rgb At(int x, int y) const { return PixelOf(frame.get(), x, y); }

    // Declared before the renderer, which is created from it, so that it is destroyed after the
    // renderer.
    TextureLibrary pictures;
    std::unique_ptr<SdlRenderer> renderer;
    SdlSurfacePtr frame;
};

inline Rgb DefaultBackground() {
    return Rgb::Of(CameraDraw{}.background);
}

inline SpriteDraw ScreenRect(Vec2 centre, Vec2 size, Color tint,
                             const std::string& texture = "white") {
    SpriteDraw s;
    s.texture = texture;
    s.space = DrawSpace::Screen;
    s.position = centre;
    s.size = size;
    s.tint = tint;
    return s;
}
