/*
 * Shows the offer panel with the picture of a level and keeps the board's touches off while it is
 * open. MergeItemLevel ends in EnableHud, and DisableHud takes those steps back. Partner objects
 * are looked up at each use and skipped when absent.
 */
#include "board/SuperMergeManager.h"

#include "board/GameManager.h"
#include "board/UISuperMergeManager.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameData.h"
#include "foundation/ItemNodeImage.h"

void SuperMergeManager::MergeItemLevel(int item_level) {
    const ItemNodeImage* pictures =
        _ItemNodeImages ? _ItemNodeImages : &GameData::Assets().itemNodeImageDisplay;
    if (UISuperMergeManager* ui = mUI_superMergeMgr.get()) {
        ui->Init(pictures->GetSpriteWithLevel(item_level));
    }
    EnableHud();
}

void SuperMergeManager::EnableHud() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    _IsOpen = true;
    if (UISuperMergeManager* ui = mUI_superMergeMgr.get()) {
        ui->EnableHud();
    }
    if (GameManager* board = GameManager::Instance()) {
        board->DisableTouch();
    }
}

void SuperMergeManager::DisableHud() {
    // Closing a panel that is not open must not switch the board's touches on.
    if (!_IsOpen) {
        return;
    }
    // Cleared before the calls below, so a nested DisableHud returns at once.
    _IsOpen = false;
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
    if (GameManager* board = GameManager::Instance()) {
        board->EnableTouch();
    }
    if (UISuperMergeManager* ui = mUI_superMergeMgr.get()) {
        ui->Close();
    }
}
