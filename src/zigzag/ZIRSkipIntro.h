// ZIRSkipIntro: holding the skip button while the intro plays jumps the intro, and the menu
// animation with it, to their last moment. `skipButton` names the logical button: "Fire1"
// is the primary press (left mouse button or finger, or Space).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

class ZIRAnimateUI;

class ZIRSkipIntro : public Component {
public:
    Ref<ZIRAnimateUI> introAnimation;
    std::string skipButton = "Fire1";
    Ref<ZIRAnimateUI> menuAnimation;

protected:
    void Update() override;

private:
    bool SkipHeld() const;
};
