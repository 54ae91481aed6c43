// PictureSheet: every picture of the game side by side on one image, so people can look
// at the whole style at once (tools/picture-sheet writes docs/pictures.png with it).
#pragma once

#include <string>
#include <vector>

#include "base/PixelCanvas.h"
#include "base/TextureLibrary.h"

class PictureSheet {
public:
    // The pictures of `names` in rows of `columns` tiles of `tile` pixels, each painted at
    // its natural size, shrunk (never enlarged) to fit its tile, on a soft checkerboard.
    static PixelCanvas Build(const TextureLibrary& library, const std::vector<std::string>& names,
                             int tile, int columns);
    // Writes a canvas as a PNG file; false, with a log line, when it cannot.
    static bool SavePng(const PixelCanvas& canvas, const std::string& path);
};
