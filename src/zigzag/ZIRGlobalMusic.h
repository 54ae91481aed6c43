// ZIRGlobalMusic: one music object for a run and every restart after it. At creation a
// second object carrying `musicTag` removes itself, so a restart does not start the tune
// again over the first; the first survives scene loads of its own scene. When another
// scene takes over (the way back to the board) it leaves too: the board has its own music.
#pragma once

#include <string>

#include "engine/Component.h"

class ZIRGlobalMusic : public Component {
public:
    std::string musicTag = "Music";

protected:
    void Awake() override;
    void Update() override;

private:
    std::string _HomeScene;
};
