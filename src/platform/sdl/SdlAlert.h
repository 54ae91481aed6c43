// SdlAlert: the alert as SDL's message box. It blocks until the player answers, which
// is what a desktop dialog does; the answer then arrives before Show returns.
#pragma once

#include <SDL.h>

#include "platform/IAlert.h"

class SdlAlert : public IAlert {
public:
    explicit SdlAlert(SDL_Window* parent = nullptr) : _Parent(parent) {}
    void Show(const AlertRequest& request, Choice onChoice) override;

private:
    SDL_Window* _Parent;
};
