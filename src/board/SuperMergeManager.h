// SuperMergeManager: the offer shown after one merge in ten — take the merged car as it is
// for free, or watch an advertisement for a chance of one level more. A scene singleton and
// a dialog of the board scene; while it is open the board takes no touches.
#pragma once

#include "app/IDialog.h"
#include "engine/Object.h"
#include "foundation/Singleton.h"

class ItemNodeImage;
class ItemShopDetail;
class UISuperMergeManager;

class SuperMergeManager : public Singleton<SuperMergeManager>, public IDialog {
public:
    Ref<UISuperMergeManager> mUI_superMergeMgr;
    const ItemNodeImage* _ItemNodeImages = nullptr;  // the loaded display pictures when unset
    const ItemShopDetail* _ItemShopDetail = nullptr;

    // Shows the panel with the picture of the merged level.
    void MergeItemLevel(int item_level);

    // IDialog.
    void DisableHud() override;
    void EnableHud() override;

    bool IsOpen() const { return _IsOpen; }

private:
    bool _IsOpen = false;
};
