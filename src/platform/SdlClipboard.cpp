/*
 * Passes text to and from SDL's clipboard, reporting an SDL failure as false.
 */
#include "platform/SdlClipboard.h"

#include <SDL.h>

#include "base/Log.h"

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("[Clipboard] The text was not taken: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlClipboard::GetText(std::string& out) const {
    if (SDL_HasClipboardText() != SDL_TRUE) {
        return false;
    }
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return false;
    }
    out = text;
    // SDL allocated this buffer, so SDL_free must release it once it is copied.
    SDL_free(text);
    return !out.empty();
}
