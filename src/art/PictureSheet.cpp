/*
 * Lays named pictures out on a checkerboard and writes a canvas to a PNG file. Build asks the
 * library for each picture's natural size, has it painted to fit its tile and stamps it there.
 * SavePng shares no state with Build, so it takes any canvas.
 */
#include "art/PictureSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "art/ArtStyle.h"
#include "base/Log.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

void PaintBackground(PixelCanvas& sheet, int tile) {
    Color light = Color::FromHex(0xE9EDF5);
    Color dark = Color::FromHex(0xD3D9E6);
    int square = std::max(4, tile / 8);
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            bool odd = ((x / square) + (y / square)) % 2 != 0;
            sheet.SetPixel(x, y, odd ? dark : light);
        }
    }
}

}  // namespace

PixelCanvas PictureSheet::Build(const TextureLibrary& library,
                                const std::vector<std::string>& names, int tile, int columns) {
    // With at least 8 pixels a tile, the padding of 2 on each side still leaves room for a
    // picture.
    tile = std::max(8, tile);
    columns = std::max(1, columns);
    // An empty list still gets one row, a bare checkerboard.
    int count = std::max(1, static_cast<int>(names.size()));
    // Rounds up: 9 names in 4 columns need 3 rows.
    int rows = (count + columns - 1) / columns;
    PixelCanvas sheet(columns * tile, rows * tile);
    PaintBackground(sheet, tile);
    int pad = std::max(2, tile / 32);
    int room = tile - 2 * pad;
    for (std::size_t i = 0; i < names.size(); ++i) {
        int w = library.NaturalWidth(names[i]);
        int h = library.NaturalHeight(names[i]);
        // In a 128 tile, room is 120, so a 240x60 picture shrinks by 0.5 to 120x30 and sits at (4,
        // 49) within its tile.
        float shrink = std::min({1.0f, static_cast<float>(room) / w, static_cast<float>(room) / h});
        // A very thin picture could round down to nothing, so each side keeps one pixel.
        int pw = std::max(1, static_cast<int>(std::floor(w * shrink)));
        int ph = std::max(1, static_cast<int>(std::floor(h * shrink)));
        PixelCanvas picture = library.Paint(names[i], pw, ph);
        int col = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        Vec2 at{static_cast<float>(col * tile + (tile - pw) / 2),
                static_cast<float>(row * tile + (tile - ph) / 2)};
        ArtStyle::Stamp(sheet, picture, at);
    }
    return sheet;
}

bool PictureSheet::SavePng(const PixelCanvas& canvas, const std::string& path) {
    std::vector<std::uint32_t> pixels = canvas.ToArgb();
    // The surface borrows these pixels without copying them, so the vector must outlive it.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), canvas.width(), canvas.height(), 32,
                                           canvas.width() * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        Log::Error(std::string("[Pictures] Could not make the sheet surface: ") + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Error("[Pictures] Could not save \"" + path + "\": " + IMG_GetError());
        return false;
    }
    return true;
}
