/*
 * Checks a link's form before handing it to SDL, and turns both refusal and failure into a logged
 * warning and false.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "base/Log.h"

bool SdlUrlOpener::Open(const std::string& url) {
    if (!IsWellFormed(url)) {
        Log::Warning("[Url] Not opening a malformed link: \"" + Printable(url) + "\"");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("[Url] Could not open \"" + url + "\": " + SDL_GetError());
        return false;
    }
    return true;
}
