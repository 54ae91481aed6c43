// TextSurface: ownership of an SDL surface made for a text.
#pragma once

#include <SDL.h>

#include <memory>

struct TextSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using TextSurfacePtr = std::unique_ptr<SDL_Surface, TextSurfaceDeleter>;
