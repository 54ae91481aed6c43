/*
 * Turns a laid-out text into white pixels whose alpha is the ink coverage. The layout's metrics
 * give the surface size; SDL_ttf then renders each run to a picture of its own, which is blended
 * into that surface at the run's position. The rectangles of inked pixels are joined along the way
 * and end up in the returned metrics. Measuring stops after the layout, so it needs no surface.
 */
#include "platform/text/TextRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "base/Log.h"

namespace {

// Fully transparent white: filtering at the edges of the text then never pulls in black.
constexpr std::uint32_t kClear = 0x00FFFFFF;

// Null means either an empty side, which is not logged, or a failure in SDL, which is.
TextSurfacePtr CreateSurface(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    TextSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface == nullptr) {
        Log::Error("[Text] Could not create a " + std::to_string(width) + "x" +
                   std::to_string(height) + " text surface: " + SDL_GetError());
        return nullptr;
    }
    // The fill writes the raw value without blending, so alpha 0 and the white colour both land in
    // the pixels.
    SDL_FillRect(surface.get(), nullptr, kClear);
    return surface;
}

// Keeps a surface locked for the lifetime of the guard when SDL requires it.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface* surface) : _Surface(surface) {
        // True only when a lock was needed and succeeded, so the destructor never unlocks a
        // surface it did not lock.
        _Locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    }
    ~SurfaceLock() {
        if (_Locked) {
            SDL_UnlockSurface(_Surface);
        }
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    SDL_Surface* _Surface;
    bool _Locked = false;
};

std::uint32_t* Row(SDL_Surface* surface, int y) {
    // The pitch counts bytes and may include padding, so the step is taken on a byte pointer
    // before the cast to pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

// Adds a run's coverage to the text surface. Everything is white, so only alpha combines
// (as two layers of ink would), and the result stays plain white-with-alpha. Returns the
// rectangle of pixels that received ink, in target coordinates.
TextRect CompositeCoverage(SDL_Surface* target, SDL_Surface* run, int atX, int atY) {
    // Clips the run to the target. A run 10 wide placed at x = -3 covers target columns 0 to 6,
    // and its own pixels are read from column 3 on.
    const int left = std::max(0, atX);
    const int top = std::max(0, atY);
    const int right = std::min(target->w, atX + run->w);
    const int bottom = std::min(target->h, atY + run->h);
    if (left >= right || top >= bottom) {
        return TextRect{};
    }
    SurfaceLock targetLock(target);
    SurfaceLock runLock(run);
    // The bounds start inside out, so the first inked pixel sets all four; if none is found they
    // stay that way and the result is empty.
    int inkLeft = right;
    int inkTop = bottom;
    int inkRight = left;
    int inkBottom = top;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* source = Row(run, y - atY);
        std::uint32_t* destination = Row(target, y);
        for (int x = left; x < right; ++x) {
            const std::uint32_t a = source[x - atX] >> 24;
            if (a == 0) {
                continue;
            }
            const std::uint32_t d = destination[x] >> 24;
            // Rounded a + d - a*d/255, which cannot pass 255. Two layers of 128 give 256 - 64 =
            // 192, and an untouched pixel simply takes a.
            const std::uint32_t combined = a + d - (a * d + 127) / 255;
            destination[x] = (combined << 24) | 0x00FFFFFF;
            inkLeft = std::min(inkLeft, x);
            // Right and bottom are exclusive: ink in columns 4 to 6 gives 4 and 7, a width of 3.
            inkRight = std::max(inkRight, x + 1);
            inkTop = std::min(inkTop, y);
            inkBottom = std::max(inkBottom, y + 1);
        }
    }
    if (inkLeft >= inkRight) {
        return TextRect{};
    }
    return TextRect{inkLeft, inkTop, inkRight - inkLeft, inkBottom - inkTop};
}

TextRect DrawRun(SDL_Surface* target, const PlacedRun& run) {
    // Runs starting beyond the right or bottom edge are skipped before the cost of rendering;
    // those wholly left of or above the target are dropped by the clipping later.
    if (run.font == nullptr || run.text.empty() || run.x >= target->w || run.y >= target->h) {
        return TextRect{};
    }
    const SDL_Color white{255, 255, 255, 255};
    // Blended output is ARGB8888 already; converting covers a library that ever differs.
    TextSurfacePtr rendered(TTF_RenderUTF8_Blended(run.font.get(), run.text.c_str(), white));
    if (rendered == nullptr) {
        return TextRect{};  // a run of spaces has nothing to draw
    }
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // The conversion finishes before reset frees the old surface, so its source is still alive
        // while it is read.
        rendered.reset(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (rendered == nullptr) {
            return TextRect{};
        }
    }
    return CompositeCoverage(target, rendered.get(), run.x, run.y);
}

}  // namespace

RasterizedText TextRasterizer::Rasterize(std::string_view text, const TextStyle& style,
                                         int boxWidth, int boxHeight) {
    return Draw(_Layout.Layout(text, style, boxWidth, boxHeight));
}

TextMetrics TextRasterizer::Measure(std::string_view text, const TextStyle& style, int boxWidth,
                                    int boxHeight) {
    return _Layout.Layout(text, style, boxWidth, boxHeight).metrics;
}

RasterizedText TextRasterizer::Draw(LaidOutText layout) {
    RasterizedText out;
    out.metrics = layout.metrics;
    out.surface = CreateSurface(layout.metrics.width, layout.metrics.height);
    if (out.surface == nullptr) {
        // The metrics are already filled in here, so a caller can get valid metrics with a null
        // surface.
        return out;
    }
    TextRect ink;
    for (const LaidOutLine& line : layout.lines) {
        for (const PlacedRun& run : line.runs) {
            ink = ink.Union(DrawRun(out.surface.get(), run));
        }
    }
    out.metrics.inkRect = ink;
    return out;
}
