// UnlockManager: the popup that greets a car level reached for the first time — its
// picture, name, and speed and earning bars. A scene singleton and a dialog of the board
// scene; while it is open the board takes no touches. Closing it after a new car above
// level six may offer the rate panel.
#pragma once

#include "app/IDialog.h"
#include "engine/Object.h"
#include "foundation/Singleton.h"

class ItemNodeGroupData;
class ItemNodeImage;
class ItemShopDetail;
class RateScript;
class UIUnlockManager;

class UnlockManager : public Singleton<UnlockManager>, public IDialog {
public:
    static constexpr const char* levelStr = "Level_";
    static constexpr const char* AmmountCarStr = "AmmountCar";
    static constexpr int ShareFromLevel = 5;  // item_level > 4

    Ref<UIUnlockManager> _UiUnlockManager;
    // The scene's rate panel (the scene's RateScript when unset); without one closing the
    // popup never offers a rating.
    Ref<RateScript> _RateScript;
    // The loaded tables when unset.
    const ItemNodeGroupData* _ItemNodeGroup = nullptr;
    const ItemNodeImage* _ItemNodeImages = nullptr;
    const ItemShopDetail* _ItemShopDetail = nullptr;

    // Fills the popup with the car of `item_level` and remembers it as the latest unlock.
    void UnlockItemLevel(int item_level);

    // IDialog.
    void DisableHud() override;
    void EnableHud() override;

    bool IsOpen() const { return _IsOpen; }

protected:
    void OnSingletonAwake() override;

private:
    void OfferRating() const;

    bool _IsOpen = false;
};
