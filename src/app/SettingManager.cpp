#include "app/SettingManager.h"

#include "app/UISettingManager.h"
#include "foundation/ApplicationManager.h"
#include "meta/BoardCover.h"
#include "meta/UIGameManager.h"
#include "services/ReziAdManager.h"

void SettingManager::Start() {
    UIGameManager* hud = UIGameManager::Instance();
    if (!hud || hud->_Panels.settings) {
        return;
    }
    hud->_Panels.settings = [] {
        if (SettingManager* manager = SettingManager::Instance()) {
            manager->EnableHud();
        }
    };
}

void SettingManager::EnableHud() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    _IsOpen = true;
    if (UISettingManager* ui = _UiSettingManager.get()) {
        ui->EnableHud();
    }
    BoardCover::Cover();
}

void SettingManager::DisableHud() {
    // Closing twice (the close button, then another panel taking over) must not ask for a
    // second interstitial or hand the level header back over another panel.
    if (!_IsOpen) {
        return;
    }
    _IsOpen = false;
    if (UISettingManager* ui = _UiSettingManager.get()) {
        ui->DisableHud();
    }
    BoardCover::Uncover();
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
    if (ReziAdManager* ads = ReziAdManager::instance()) {
        ads->ShowInterstitialAd();
    }
}
