/*
 * Shows and hides the panel through its object's active flag. The dialog registration is taken on
 * showing and given back in OnDisable, so DisableHud needs no call of its own.
 */
#include "racing/RacingSidePanel.h"

#include "engine/GameObject.h"
#include "foundation/ApplicationManager.h"

void RacingSidePanel::EnableHud() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    gameObject().SetActive(true);
}

void RacingSidePanel::DisableHud() {
    gameObject().SetActive(false);
}

bool RacingSidePanel::IsShown() const {
    return gameObject().activeInHierarchy();
}

void RacingSidePanel::OnDisable() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
}
