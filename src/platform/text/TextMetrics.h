// TextMetrics: what a layout found out about a text, for drawing it and for the interface
// dump (a label that lost glyphs or overflows its box is a bug worth seeing there).
#pragma once

struct TextRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    // The smallest rectangle holding both; an empty side is ignored.
    TextRect Union(const TextRect& other) const {
        if (Empty()) {
            return other;
        }
        if (other.Empty()) {
            return *this;
        }
        const int left = x < other.x ? x : other.x;
        const int top = y < other.y ? y : other.y;
        const int right = x + w > other.x + other.w ? x + w : other.x + other.w;
        const int bottom = y + h > other.y + other.h ? y + h : other.y + other.h;
        return TextRect{left, top, right - left, bottom - top};
    }
    bool operator==(const TextRect&) const = default;
};

struct TextMetrics {
    int fontSize = 0;        // size used, after best fit
    int lineCount = 0;       // lines laid out, also those beyond the box
    int missingGlyphs = 0;   // visible characters no face of the font provides
    bool overflows = false;  // the text does not fit its box even at the smallest size
    int width = 0;           // the box (the surface) size
    int height = 0;
    TextRect textRect;  // union of the line boxes, in box coordinates (may exceed the box)
    TextRect inkRect;   // tight rectangle of drawn pixels; only a rasterised text has it
};
