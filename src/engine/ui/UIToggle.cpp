/*
 * Stores the on/off state, activates or deactivates the checkmark to match, then tells the
 * listeners.
 */
#include "engine/ui/UIToggle.h"

void UIToggle::SetIsOn(bool on) {
    if (_IsOn == on) {
        return;
    }
    SetIsOnWithoutNotify(on);
    // A copy, so listeners may edit onValueChanged while being called.
    std::vector<std::function<void(bool)>> listeners = onValueChanged;
    for (const auto& listener : listeners) {
        if (listener) {
            listener(_IsOn);
        }
    }
}

void UIToggle::SetIsOnWithoutNotify(bool on) {
    _IsOn = on;
    ShowState();
}

void UIToggle::ShowState() {
    if (GameObject* mark = checkmark.get()) {
        mark->SetActive(_IsOn);
    }
}
