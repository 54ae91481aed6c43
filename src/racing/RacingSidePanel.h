// RacingSidePanel: a side panel of the race's start screen (settings, store). It is one of
// the game's dialogs, so one panel is open at a time across the whole game and the
// application knows which: EnableHud registers it (closing any other) and shows it;
// DisableHud hides it, and hiding it any other way (the race starting, the end panel)
// also forgets its registration.
#pragma once

#include "app/IDialog.h"
#include "engine/Component.h"

class RacingSidePanel : public Component, public IDialog {
public:
    void EnableHud() override;
    void DisableHud() override;
    bool IsShown() const;

protected:
    void OnDisable() override;
};
