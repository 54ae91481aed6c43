/*
 * Runs the unlock popup: it collects a car level's data from the tables, hands it to the view and
 * keeps the board from taking touches while the popup is open. UnlockItemLevel fills and records
 * but does not open, so call it before EnableHud. The _IsOpen flag ties EnableHud to DisableHud,
 * so the closing steps run once per opening.
 */
#include "board/UnlockManager.h"

#include <string>

#include "board/GameManager.h"
#include "board/UIUnlockManager.h"
#include "engine/Engine.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameData.h"
#include "foundation/ItemNodeGroupData.h"
#include "foundation/ItemNodeImage.h"
#include "foundation/ItemShopDetail.h"
#include "platform/IPreferenceStore.h"
#include "services/RateScript.h"
#include "services/VivoruDirer.h"

void UnlockManager::OnSingletonAwake() {
    GameData& data = GameData::Assets();
    // A table assigned before this point is kept; the loaded data fills in just the unset
    // pointers.
    if (!_ItemNodeGroup) {
        _ItemNodeGroup = &data.itemNodeGroupData;
    }
    if (!_ItemNodeImages) {
        _ItemNodeImages = &data.itemNodeImageDisplay;
    }
    if (!_ItemShopDetail) {
        _ItemShopDetail = &data.itemShopDetail;
    }
}

void UnlockManager::UnlockItemLevel(int item_level) {
    const ItemNodeData* data =
        _ItemNodeGroup ? _ItemNodeGroup->GetDataItemWithLevel(item_level) : nullptr;
    if (UIUnlockManager* ui = _UiUnlockManager.get()) {
        std::string icon = _ItemNodeImages ? _ItemNodeImages->GetSpriteWithLevel(item_level) : "";
        float speed = _ItemShopDetail ? _ItemShopDetail->GetSpeed(item_level) : 0.0f;
        float earning = _ItemShopDetail ? _ItemShopDetail->GetEarning(item_level) : 0.0f;
        // The name falls back both when there is no table and when the table has no such level.
        // The share flag starts at the constant itself: level 4 gives false, level 5 gives true.
        ui->Init(icon, speed, earning, data ? data->Name : std::string("????"),
                 item_level >= ShareFromLevel);
    }
    // Without a preference store the level is not saved, but the popup is filled and the event
    // below is still recorded.
    if (engine().HasPrefs()) {
        engine().Guarded(
            [this, item_level] { engine().prefs().SetInt(AmmountCarStr, item_level); });
    }
    VivoruDirer::RecordEvent(levelStr + std::to_string(item_level), 1, true);
}

void UnlockManager::EnableHud() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    _IsOpen = true;
    if (UIUnlockManager* ui = _UiUnlockManager.get()) {
        ui->EnableHud();
    }
    if (GameManager* board = GameManager::Instance()) {
        board->DisableTouch();
    }
}

void UnlockManager::DisableHud() {
    // A second close (or one after another panel took over) must not open the board under
    // that other panel.
    if (!_IsOpen) {
        return;
    }
    // Cleared before the calls below, so a nested DisableHud stops at the test above.
    _IsOpen = false;
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
    if (UIUnlockManager* ui = _UiUnlockManager.get()) {
        ui->Close();
    }
    if (GameManager* board = GameManager::Instance()) {
        board->EnableTouch();
    }
    // Comes last, so none of the closing steps can undo what the rate panel sets up.
    OfferRating();
}

void UnlockManager::OfferRating() const {
    RateScript* rate = _RateScript ? _RateScript.get() : RateScript::Instance();
    if (!rate) {
        return;
    }
    // Shown only when "AmmountCar" is above 6 and the rating service allows a prompt now.
    rate->OfferAfterUnlock();
}
