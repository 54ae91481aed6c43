// RasterizedText: a text drawn into a surface of its box size.
//
// The surface is SDL_PIXELFORMAT_ARGB8888, not premultiplied: every pixel is white and
// alpha carries the coverage, so the caller colours it with a texture colour and alpha
// modulation. Its size is the box given to the layout; a box side of 0 or less takes the
// text's own extent on that side. It is null when there is nothing to draw (empty area or
// a failed allocation, which is logged).
#pragma once

#include "platform/text/TextMetrics.h"
#include "platform/text/TextSurface.h"

struct RasterizedText {
    TextSurfacePtr surface;
    TextMetrics metrics;
};
