// UIToggle: an on/off switch. A click flips it; `checkmark` (if set) is shown while on.
#pragma once

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/UISelectable.h"

class UIToggle : public UISelectable {
public:
    Ref<GameObject> checkmark;
    std::vector<std::function<void(bool)>> onValueChanged;

    bool isOn() const { return _IsOn; }
    // Tells the listeners when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

protected:
    void OnEnable() override { ShowState(); }
    void OnClick() override { SetIsOn(!_IsOn); }

private:
    void ShowState();

    bool _IsOn = false;
};
