/*
 * Polls the skip button each frame and, while the intro plays, finishes it and then the menu
 * animation.
 */
#include "zigzag/ZIRSkipIntro.h"

#include "engine/ui/Input.h"
#include "zigzag/ZIRAnimateUI.h"

bool ZIRSkipIntro::SkipHeld() const {
    if (skipButton == "Fire1") {
        return Input::GetMouseButton(0) || Input::GetKey(KeyCode::Space);
    }
    if (skipButton == "Submit") {
        return Input::GetKey(KeyCode::Space);
    }
    // Another button name never counts as held, so the intro then plays out.
    return false;
}

void ZIRSkipIntro::Update() {
    ZIRAnimateUI* intro = introAnimation.get();
    if (!intro || !intro->isPlaying() || !SkipHeld()) {
        return;
    }
    intro->Finish();
    if (ZIRAnimateUI* menu = menuAnimation.get()) {
        menu->Finish();
    }
}
