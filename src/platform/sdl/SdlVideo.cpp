/*
 * Starts SDL's video subsystem on construction and stops it on destruction only after a successful
 * start.
 */
#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

SdlVideo::SdlVideo() {
    _Ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!_Ready) {
        _Error = SDL_GetError();
    }
}

SdlVideo::~SdlVideo() {
    if (_Ready) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
