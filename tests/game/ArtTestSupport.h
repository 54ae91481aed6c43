// Pixel measures shared by the picture tests.
#pragma once

#include <algorithm>
#include <cmath>

#include "base/PixelCanvas.h"

// Share of the pixels painted in either picture whose premultiplied colour differs by more
// than `tolerance` (RGBA distance, 0…2); 0 when neither picture has any painted pixel.
inline float DifferingShare(const PixelCanvas& a, const PixelCanvas& b, float tolerance = 0.25f) {
    int painted = 0;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            Color p = a.GetPixel(x, y);
            Color q = b.GetPixel(x, y);
            if (p.a < 0.05f && q.a < 0.05f) {
                continue;
            }
            ++painted;
            float dr = p.r * p.a - q.r * q.a;
            float dg = p.g * p.a - q.g * q.a;
            float db = p.b * p.a - q.b * q.a;
            float da = p.a - q.a;
            if (std::sqrt(dr * dr + dg * dg + db * db + da * da) > tolerance) {
                ++differing;
            }
        }
    }
    return painted == 0 ? 0.0f : static_cast<float>(differing) / painted;
}

// Share of all pixels at least `alpha` opaque.
inline float OpaqueShare(const PixelCanvas& c, float alpha = 0.5f) {
    int count = 0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            count += c.GetPixel(x, y).a >= alpha ? 1 : 0;
        }
    }
    return static_cast<float>(count) / (c.width() * c.height());
}

// The part of a picture inside the rectangle, as a picture of its own.
inline PixelCanvas Crop(const PixelCanvas& c, int x0, int y0, int w, int h) {
    PixelCanvas out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            out.SetPixel(x, y, c.GetPixel(x0 + x, y0 + y));
        }
    }
    return out;
}

// Rows spanned by pixels at least `alpha` opaque (bottom − top), 0 for an empty picture.
inline int OpaqueHeight(const PixelCanvas& c, float alpha = 0.95f) {
    int top = c.height();
    int bottom = -1;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.GetPixel(x, y).a >= alpha) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom < top ? 0 : bottom - top;
}
