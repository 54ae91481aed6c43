// SettingManager: the settings panel as a dialog of the merge scene. Opening it closes any
// other panel, stops the board's touches and shows the HUD's coin header; closing it
// reverses all three and asks for a chance interstitial (one in five), also when the
// player only looked.
#pragma once

#include "app/IDialog.h"
#include "engine/Object.h"
#include "foundation/Singleton.h"

class UISettingManager;

class SettingManager : public Singleton<SettingManager>, public IDialog {
public:
    Ref<UISettingManager> _UiSettingManager;

    // IDialog.
    void EnableHud() override;
    void DisableHud() override;

    bool IsOpen() const { return _IsOpen; }

protected:
    // Points the HUD's settings button at this panel, whichever was built first.
    void Start() override;

private:
    bool _IsOpen = false;
};
