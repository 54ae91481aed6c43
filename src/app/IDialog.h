// IDialog: a panel of the merge scene that can be the one open dialog.
//
// A panel's EnableHud registers it with ApplicationManager::SetDialog before it shows
// itself (which closes whatever other panel was open, through that panel's DisableHud);
// its DisableHud hides it and calls ApplicationManager::UnSetDialog.
#pragma once

class IDialog {
public:
    virtual ~IDialog() = default;

    virtual void DisableHud() = 0;
    virtual void EnableHud() = 0;
};
