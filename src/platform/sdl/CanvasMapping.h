// CanvasMapping: where the 1080×1920 reference canvas lands on the output, as an offset
// and a uniform scale (the letterboxed fit of the portrait screen).
#pragma once

#include <SDL.h>

#include <algorithm>

#include "base/Math.h"
#include "base/ViewProjection.h"

struct CanvasMapping {
    float originX = 0.0f;  // output pixels of the reference canvas's top-left corner
    float originY = 0.0f;
    float scale = 1.0f;  // output pixels per reference pixel

    // The largest portrait canvas that fits the output, centred.
    static CanvasMapping Fit(int outputWidth, int outputHeight) {
        CanvasMapping m;
        float w = static_cast<float>(std::max(outputWidth, 1));
        float h = static_cast<float>(std::max(outputHeight, 1));
        m.scale = std::min(w / ReferenceScreen::Width, h / ReferenceScreen::Height);
        m.originX = (w - ReferenceScreen::Width * m.scale) * 0.5f;
        m.originY = (h - ReferenceScreen::Height * m.scale) * 0.5f;
        return m;
    }
    SDL_FPoint ToOutput(float refX, float refY) const {
        return {originX + refX * scale, originY + refY * scale};
    }
    Vec2 ToReference(Vec2 output) const {
        return {(output.x - originX) / scale, (output.y - originY) / scale};
    }
    // The canvas in whole output pixels.
    SDL_Rect Bounds() const {
        int x0 = static_cast<int>(originX + 0.5f);
        int y0 = static_cast<int>(originY + 0.5f);
        int x1 = static_cast<int>(originX + ReferenceScreen::Width * scale + 0.5f);
        int y1 = static_cast<int>(originY + ReferenceScreen::Height * scale + 0.5f);
        return {x0, y0, x1 - x0, y1 - y0};
    }
};
