/*
 * Turns a text into a texture on first request and hands the same texture out again while text,
 * style and box stay equal. Get builds the style in output pixels, looks it up by hash, and
 * rasterises only on a miss. The frame counter advanced by BeginFrame stamps each use, and
 * eviction reads those stamps, so BeginFrame has to run once per frame. Callers receive a borrowed
 * texture pointer that lasts no longer than its entry.
 */
#include "platform/sdl/SdlTextTextures.h"

#include <cmath>

#include "base/Log.h"

namespace {
HAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return HAlign::Left;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return HAlign::Right;
        default:
            return HAlign::Center;
    }
}

VAlign VerticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return VAlign::Top;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return VAlign::Bottom;
        default:
            return VAlign::Middle;
    }
}

int ScaledSize(int size, float scale) {
    // Rounds to the nearest pixel but not below 1: size 30 at scale 0.5 gives 15, and size 0 gives
    // 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

}  // namespace

SdlTextTextures::SdlTextTextures(SDL_Renderer* renderer, TextRasterizer* rasterizer)
    : _Renderer(renderer), _Rasterizer(rasterizer) {}

void SdlTextTextures::BeginFrame() {
    ++_Frame;
    // Sweeping on every 60th frame keeps the cost low; an unused entry therefore goes 121 to 180
    // frames after its last use.
    if (_Frame % 60 == 0) {
        Evict();
    }
}

TextStyle SdlTextTextures::StyleFor(const TextDraw& text, float scale) {
    TextStyle style;
    style.font = text.font;
    style.size = ScaledSize(text.fontSize, scale);
    style.minSize = ScaledSize(text.minSize, scale);
    style.maxSize = ScaledSize(text.maxSize, scale);
    style.bestFit = text.bestFit;
    style.wrap = text.wrap;
    style.hAlign = HorizontalOf(text.anchor);
    style.vAlign = VerticalOf(text.anchor);
    style.lineSpacing = text.lineSpacing;
    style.bold = text.bold;
    return style;
}

TextTexture SdlTextTextures::Get(const TextDraw& text, float scale, int boxWidth, int boxHeight) {
    // Written as a negated comparison so that a NaN scale is turned away along with zero and
    // negative ones.
    if (!_Rasterizer || text.text.empty() || !(scale > 0.0f)) {
        return {};
    }
    TextStyle style = StyleFor(text, scale);
    boxWidth = std::max(boxWidth, 0);
    boxHeight = std::max(boxHeight, 0);
    std::uint64_t key = TextCache::KeyOf(text.text, style, boxWidth, boxHeight);
    auto it = _Entries.find(key);
    if (it != _Entries.end()) {
        Entry& e = it->second;
        bool same = e.boxWidth == boxWidth && e.boxHeight == boxHeight && e.text == text.text &&
                    e.style == style;
        if (same) {
            e.lastUsed = _Frame;
            return e.info;
        }
        // Same key but different content: the old entry must go, because emplace below leaves an
        // existing key untouched.
        _Entries.erase(it);
    }

    Entry entry;
    entry.text = text.text;
    entry.style = style;
    entry.boxWidth = boxWidth;
    entry.boxHeight = boxHeight;
    entry.lastUsed = _Frame;
    RasterizedText raster = _Rasterizer->Rasterize(text.text, style, boxWidth, boxHeight);
    if (raster.surface) {
        entry.texture.reset(SDL_CreateTextureFromSurface(_Renderer, raster.surface.get()));
        const TextRect& ink = raster.metrics.inkRect;
        SDL_Rect inkRect{ink.x, ink.y, ink.w, ink.h};
        SDL_Rect whole{0, 0, raster.surface->w, raster.surface->h};
        SDL_Rect visible{};
        // Ink may reach past the surface, so it is clipped: ink at x -3, 50 wide, on a surface 40
        // wide becomes x 0, width 40. With no overlap the texture is dropped and the info stays
        // empty.
        if (!SDL_IntersectRect(&inkRect, &whole, &visible)) {
            entry.texture.reset();
        } else if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            entry.info = {entry.texture.get(), raster.surface->w, raster.surface->h, visible};
        } else {
            Log::Error(std::string("[Renderer] Could not make a text texture: ") + SDL_GetError());
        }
    }
    // An empty result is kept too, so a text that draws nothing is not redone every frame.
    TextTexture info = entry.info;
    // Moving the entry hands over its texture without remaking it, so the raw pointer in the info
    // stays right.
    _Entries.emplace(key, std::move(entry));
    return info;
}

std::size_t SdlTextTextures::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : _Entries) {
        // Entries that draw nothing have width and height 0 and add nothing. Casting first keeps
        // the product out of int.
        bytes += static_cast<std::size_t>(entry.info.width) * entry.info.height * 4;
    }
    return bytes;
}

void SdlTextTextures::Evict() {
    std::erase_if(_Entries, [this](const auto& item) {
        // Adding to the stamp, instead of subtracting from the frame number, avoids unsigned
        // wrap-around during the first 120 frames.
        return item.second.lastUsed + EvictAfterFrames < _Frame;
    });
}
