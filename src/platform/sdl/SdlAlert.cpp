#include "platform/sdl/SdlAlert.h"

#include <string>

#include "base/Log.h"

void SdlAlert::Show(const AlertRequest& request, Choice onChoice) {
    // Return picks the first button; Escape (which is also Back) the second, so pressing
    // Back twice never answers the exit question with yes.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, request.buttons[0].c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, request.buttons[1].c_str()},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = _Parent;
    data.title = request.title.c_str();
    data.message = request.message.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        Log::Warning(std::string("[Alert] Could not show the alert: ") + SDL_GetError());
        return;
    }
    if ((chosen == 0 || chosen == 1) && onChoice) {
        onChoice(chosen);
    }
}
