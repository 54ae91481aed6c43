// SdlTextTextures: texts drawn once into textures and kept while they are shown, under the
// text cache's key, so a label that does not change costs one hash and one lookup per
// frame. A text is rasterised at the pixel size it appears at on the output, so it is
// never blitted scaled.
//
// Textures not drawn for EvictAfterFrames frames are let go (a ticking counter makes a
// new text every frame).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/DrawList.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/text/TextCache.h"
#include "platform/text/TextRasterizer.h"

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;  // the whole box
    int height = 0;
    // The part with ink in it: only that much is blended onto the frame.
    SDL_Rect ink{};

    explicit operator bool() const { return texture != nullptr; }
};

class SdlTextTextures {
public:
    static constexpr std::uint64_t EvictAfterFrames = 120;

    // Without a rasteriser every text draws nothing.
    SdlTextTextures(SDL_Renderer* renderer, TextRasterizer* rasterizer);

    void BeginFrame();
    // The text set `scale` output pixels per text pixel, in a box of the given output
    // pixels (a side of 0 takes the text's own extent). Empty when no pixel has ink.
    TextTexture Get(const TextDraw& text, float scale, int boxWidth, int boxHeight);

    std::size_t Count() const { return _Entries.size(); }
    // Pixel memory of the textures held.
    std::size_t Bytes() const;
    void Clear() { _Entries.clear(); }

private:
    struct Entry {
        // What was drawn, to tell two texts apart should their keys ever meet.
        std::string text;
        TextStyle style;
        int boxWidth = 0;
        int boxHeight = 0;
        SdlTexturePtr texture;
        TextTexture info;
        std::uint64_t lastUsed = 0;
    };
    static TextStyle StyleFor(const TextDraw& text, float scale);
    void Evict();

    SDL_Renderer* _Renderer;
    TextRasterizer* _Rasterizer;
    std::unordered_map<std::uint64_t, Entry> _Entries;
    std::uint64_t _Frame = 1;
};
