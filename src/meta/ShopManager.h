// ShopManager: the shop panel of the merge scene — one of the panels of which only one is
// open at a time. Opening it stops board touches and shows the coin header; closing it
// gives them back and may show an advertisement:
//   every closing asks for the chance interstitial;
//   from the fifth closing on, when more than two minutes of game time have passed since
//   the last shop advertisement (or since the game started), a full-screen advertisement
//   (a video when none is ready) runs, and the count starts again once it was shown.
// A scene singleton; the view is UIShopManager.
#pragma once

#include "app/IDialog.h"
#include "engine/Object.h"
#include "foundation/CurrencyEnums.h"
#include "foundation/Singleton.h"

class UIShopManager;

class ShopManager : public Singleton<ShopManager>, public IDialog {
public:
    static constexpr float ForcedAdSeconds = 120.0f;

    Ref<UIShopManager> _UIShopManager;

    // The HUD's shop button.
    void EnableShop();
    // The close button.
    void DisableShop();

    // IDialog.
    void EnableHud() override;
    void DisableHud() override;
    bool IsOpen() const { return _IsOpen; }

    void RefreshItemView();
    void RefreshOtherView();
    // Whether each car row can be paid (after any balance changed, e.g. the board bought).
    void RefreshInteractItemView();

    // Stores the balance of a currency to the last digit, however small the change, so a
    // purchase in a batch never leaves the old balance in the save.
    static void SaveBalanceExactly(CurrencyEnums::CurrencyId id);
    // Takes a price from the balance of its currency and stores that balance exactly. Call
    // it inside the purchase's batch, with whatever the purchase buys.
    static void ChargeBalance(CurrencyEnums::CurrencyId id, double price, int priceUnit);

protected:
    void OnSingletonAwake() override;

private:
    void RunAdvertisementRule();

    bool _IsOpen = false;
};
