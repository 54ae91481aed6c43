// ArtDigits: the game's own little number font, drawn with round strokes, so that level
// badges and "x5" labels inside pictures never depend on which fonts a device has.
//
// Glyphs: 0-9, 'x', '+', '%', '?' and '/'. Any other character is drawn as '?', so a bad
// text shows up instead of disappearing.
#pragma once

#include <string_view>

#include "base/PixelCanvas.h"

class ArtDigits {
public:
    // Width of `text` drawn `height` pixels tall, glyph gaps included.
    static float Measure(std::string_view text, float height);
    // Draws `text` centred on `centre`, `height` pixels tall: `ink` strokes of `outline`
    // extra pixels on each side first, then the `fill` strokes on top.
    static void Draw(PixelCanvas& canvas, std::string_view text, Vec2 centre, float height,
                     Color fill, Color ink, float outline);
    // The largest height, up to `maxHeight`, at which `text` fits in `maxWidth`.
    static float FitHeight(std::string_view text, float maxWidth, float maxHeight);
};
