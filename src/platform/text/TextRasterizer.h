// TextRasterizer: draws a laid-out text into a surface of its box size (see
// RasterizedText for the pixel format), or only measures it.
#pragma once

#include <string_view>

#include "platform/text/FontLibrary.h"
#include "platform/text/LaidOutText.h"
#include "platform/text/RasterizedText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextStyle.h"

class TextRasterizer {
public:
    explicit TextRasterizer(FontLibrary& fonts) : _Layout(fonts) {}

    RasterizedText Rasterize(std::string_view text, const TextStyle& style, int boxWidth,
                             int boxHeight);
    // The same metrics without drawing (inkRect stays empty): for the interface dump.
    TextMetrics Measure(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight);
    // Draws an existing layout.
    static RasterizedText Draw(LaidOutText layout);

private:
    TextLayout _Layout;
};
