/*
 * Maps the player's press in an SDL message box back to a RatingChoice. The index into kButtons
 * doubles as the button id, so the id SDL returns finds its choice directly. ShowPrompt blocks
 * while the box is open, then calls Answer once.
 */
#include "platform/sdl/StoreRatingService.h"

#include <SDL.h>

#include <array>

#include "base/Log.h"

namespace {
struct ChoiceButton {
    RatingChoice choice;
    const char* text;
};

constexpr std::array<ChoiceButton, 4> kButtons{{
    {RatingChoice::Rate, "Rate now"},
    {RatingChoice::Later, "Later"},
    {RatingChoice::Refuse, "No, thanks"},
    {RatingChoice::Feedback, "Send feedback"},
}};
}  // namespace

void StoreRatingService::ShowPrompt() {
    std::array<SDL_MessageBoxButtonData, kButtons.size()> buttons{};
    for (size_t i = 0; i < kButtons.size(); ++i) {
        buttons[i].buttonid = static_cast<int>(i);
        buttons[i].text = kButtons[i].text;
    }
    // The positions follow kButtons: Escape picks entry 1, Later, and Return picks entry 0, Rate,
    // so reordering that table means changing both lines.
    buttons[1].flags = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons[0].flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;

    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = "Enjoying the game?";
    box.message = "Would you rate it? It takes a moment and helps a lot.";
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();

    // Starts as no valid id, so a call that sets none ends as Later.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0 ||
        pressed >= static_cast<int>(kButtons.size())) {
        // No way to ask (no display, say): as if the player chose later, so nothing is
        // lost and the prompt may come again.
        Log::Info(std::string("[Rating] No prompt could be shown: ") + SDL_GetError());
        Answer(RatingChoice::Later);
        return;
    }
    Answer(kButtons[static_cast<size_t>(pressed)].choice);
}
