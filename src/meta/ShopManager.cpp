/*
 * Keeps the open flag of the shop and carries each opening and closing to whatever must follow it:
 * the application's record of the open panel, the view, the board cover and the advertisement
 * rule. The button calls forward to the IDialog calls, so a press and the panel rule take the same
 * path. The static balance functions do not depend on the panel; they change PlayerData and write
 * the result to the preference store.
 */
#include "meta/ShopManager.h"

#include <cmath>

#include "engine/Time.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Contains.h"
#include "foundation/GameConfig.h"
#include "foundation/Helper.h"
#include "foundation/NumberText.h"
#include "foundation/PlayerData.h"
#include "meta/BoardCover.h"
#include "meta/UIShopManager.h"
#include "platform/IPreferenceStore.h"
#include "services/AdManagerExtension.h"
#include "services/ReziAdManager.h"

namespace {
// Keys of the balances in the save.
constexpr const char* kCoins = "PlayerCoins";
// A balance is a number together with a unit, saved under two keys. One without the other does not
// give the amount.
constexpr const char* kCoinsUnit = "PlayerCoinsUnit";
constexpr const char* kCoca = "PlayerCoca";
constexpr const char* kCocaUnit = "PlayerCocaUnit";
}  // namespace

void ShopManager::OnSingletonAwake() {
    if (UIShopManager* view = _UIShopManager.get()) {
        view->Init();
    }
}

void ShopManager::EnableShop() {
    EnableHud();
}

void ShopManager::EnableHud() {
    // A second opening stops here, so each Cover is matched by one Uncover.
    if (_IsOpen) {
        return;
    }
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        // _IsOpen is still false at this point, so a DisableHud that reached this panel during the
        // call would return at once.
        app->SetDialog(*this);
    }
    _IsOpen = true;
    if (UIShopManager* view = _UIShopManager.get()) {
        view->EnableHud();
    }
    BoardCover::Cover();
}

void ShopManager::DisableShop() {
    DisableHud();
}

void ShopManager::DisableHud() {
    // The dialog rule may close a panel that is not open; only a real closing counts.
    if (!_IsOpen) {
        return;
    }
    // Cleared before the calls below, so if one of them closes this panel again, that call ends at
    // the check above and the advertisement rule runs once per closing.
    _IsOpen = false;
    // Whoever closes the shop (its close button, or the panel rule closing the open panel),
    // the application must not keep it as the open panel.
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
    if (UIShopManager* view = _UIShopManager.get()) {
        view->DisableShop();
    }
    BoardCover::Uncover();
    RunAdvertisementRule();
}

void ShopManager::RunAdvertisementRule() {
    if (ReziAdManager* ads = ReziAdManager::instance()) {
        ads->ShowInterstitialAd();
    }
    // With a limit of 4, the closings that find a count of 0 to 3 only raise it, and the one that
    // finds 4 goes on to the time check.
    if (Contains::NumberTimeOpenShop < GameConfig::AdsShopFullScreen) {
        Contains::NumberTimeOpenShop += 1;
        return;
    }
    const float now = static_cast<float>(Time::time());
    // Exactly 120 seconds is still too soon: after an advertisement at 300, a closing at 420 only
    // counts and one at 421 goes on.
    if (now - Contains::LastTimeShowFSAShop <= ForcedAdSeconds) {
        Contains::NumberTimeOpenShop += 1;
        return;
    }
    // Runs only when the advertisement code calls it, so the count and the time stay as they are
    // until then. It captures nothing and can be called after this method has ended.
    auto shown = [] {
        Contains::LastTimeShowFSAShop = static_cast<float>(Time::time());
        Contains::NumberTimeOpenShop = 0;
    };
    if (AdManagerExtension::IsFullScreenAvailable(*this)) {
        AdManagerExtension::ExecuteFullScreenAds(*this, shown);
    } else {
        AdManagerExtension::ExecuteVideoAds(*this, shown);
    }
}

void ShopManager::RefreshItemView() {
    if (UIShopManager* view = _UIShopManager.get()) {
        view->RefreshItemView();
    }
}

void ShopManager::RefreshOtherView() {
    if (UIShopManager* view = _UIShopManager.get()) {
        view->RefreshOtherView();
    }
}

void ShopManager::RefreshInteractItemView() {
    if (UIShopManager* view = _UIShopManager.get()) {
        view->RefreshInteractItemView();
    }
}

void ShopManager::ChargeBalance(CurrencyEnums::CurrencyId id, double price, int priceUnit) {
    switch (id) {
        case CurrencyEnums::CurrencyId::Diamonds:
            // Diamonds are whole and have no unit: a price of 12.9 takes 12, and priceUnit is
            // ignored.
            PlayerData::Diamonds -= static_cast<int>(std::trunc(price));
            PlayerData::SaveDiamonds();
            break;
        case CurrencyEnums::CurrencyId::Coca: {
            // The new unit goes into a local first, so PlayerData::CocaUnit is replaced only after
            // the subtraction is done.
            int unit = PlayerData::CocaUnit;
            Helper::MinusValue(PlayerData::Coca, PlayerData::CocaUnit, price, priceUnit,
                               PlayerData::Coca, unit);
            PlayerData::CocaUnit = unit;
            SaveBalanceExactly(id);
            break;
        }
        case CurrencyEnums::CurrencyId::Cash: {
            int unit = PlayerData::CoinUnit;
            Helper::MinusValue(PlayerData::Coins, PlayerData::CoinUnit, price, priceUnit,
                               PlayerData::Coins, unit);
            PlayerData::CoinUnit = unit;
            SaveBalanceExactly(id);
            break;
        }
        // The remaining currencies have no balance here, so nothing is taken or saved.
        default:
            break;
    }
}

void ShopManager::SaveBalanceExactly(CurrencyEnums::CurrencyId id) {
    IPreferenceStore* store = PlayerData::Store();
    if (!store) {
        return;
    }
    // The Cash currency is kept under the coin names, both in PlayerData and in the save.
    if (id == CurrencyEnums::CurrencyId::Cash) {
        store->SetString(kCoins, NumberText::General(PlayerData::Coins));
        store->SetInt(kCoinsUnit, PlayerData::CoinUnit);
        // The record of the last saved balance has to follow each direct write, or it would no
        // longer match the store.
        PlayerData::_LastCoinSaved = PlayerData::Coins;
        PlayerData::_LastCoinUnitSaved = PlayerData::CoinUnit;
    } else if (id == CurrencyEnums::CurrencyId::Coca) {
        store->SetString(kCoca, NumberText::General(PlayerData::Coca));
        store->SetInt(kCocaUnit, PlayerData::CocaUnit);
        PlayerData::_LastCocaSaved = PlayerData::Coca;
        PlayerData::_LastCocaUnitSaved = PlayerData::CocaUnit;
    }
}
