/*
 * Holds a picture that is either complete or empty, and saves it through an SDL surface laid over
 * its own pixels. SavePng reports a failure through `error` and removes the temporary file.
 */
#include "platform/gif/StillPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <system_error>

StillPicture::StillPicture(int width, int height, std::vector<std::uint32_t> argb)
    : _Width(width), _Height(height), _Pixels(std::move(argb)) {
    // A size that does not fit the pixels gives the empty picture: 2×2 with three pixels becomes
    // 0×0, so empty() is the one test SavePng needs.
    if (_Width <= 0 || _Height <= 0 ||
        _Pixels.size() != static_cast<std::size_t>(_Width) * _Height) {
        *this = StillPicture();
    }
}

bool StillPicture::SavePng(const std::string& path, std::string& error) const {
    if (empty()) {
        error = "no picture";
        return false;
    }
    // The surface borrows the pixels without copying them, so they must stay in place until it is
    // freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(_Pixels.data()), _Width,
                                           _Height, 32, _Width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const std::string temporary = path + ".part";
    const bool saved = IMG_SavePNG(surface, temporary.c_str()) == 0;
    if (!saved) {
        error = SDL_GetError();
    }
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (!saved) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is taken first because remove() overwrites `ec`.
        error = ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}
