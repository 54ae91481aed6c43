// SaveBackupsReload: puts a chosen saved game (a kept copy, an imported text) in place of
// the current one and starts the game again on it, without leaving the process.
//
// The board first ends as it always does, so everything it still holds reaches the
// current save; that save is then kept as the copy before the replace, the chosen values
// replace it in one batch, the player's progress is read again and the game starts from
// its first scene. The player is told the outcome there. If the current save cannot be
// kept as a copy, nothing is replaced and the game starts again on the save it had.
#pragma once

#include <string>

#include "engine/Component.h"
#include "platform/IBackupStore.h"

class Engine;

class SaveBackupsReload : public Component {
public:
    PreferenceSnapshot _Values;

    // Starts the replace; the board leaves at the end of this frame.
    static void Begin(Engine& engine, PreferenceSnapshot values);
    // True while a replace is on its way (a second one is refused meanwhile).
    static bool Running(Engine& engine);

protected:
    void Start() override;
    void Update() override;

private:
    void Replace();

    bool _Left = false;
};
