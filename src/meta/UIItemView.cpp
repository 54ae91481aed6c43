/*
 * Drives one reusable shop row from binding to purchase. The setters store a level's data, and the
 * level must come before the price, because the price depends on that level's stored purchase
 * count. UpdateUI then draws the row and sets the two flags that PriceText, RefreshInteract and
 * TouchDown go by. A tap passes the free-cell and balance checks to reach Charge, which saves the
 * whole purchase in one batch or puts the balances back. Only after that do the row's own count
 * and price move on, the buttons refresh and the currency's refresh event go out.
 */
#include "meta/UIItemView.h"

#include <cmath>
#include <limits>

#include "app/ApplicationLanguage.h"
#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "board/GameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/CurrencyImage.h"
#include "foundation/Helper.h"
#include "foundation/ItemNodeGroupData.h"
#include "foundation/PlayerData.h"
#include "foundation/Unit.h"
#include "meta/ShopManager.h"
#include "meta/UIGameManager.h"
#include "platform/PreferenceBatch.h"

namespace {
// Laid over the car picture while the row is locked. UpdateUI has to set white again for a
// revealed car, because the same icon serves other levels later.
const Color LockedTint(0.0f, 0.0f, 0.0f, 0.3f);

// "#0.#": whole percents without decimals, otherwise one.
std::string PercentText(float fraction) {
    // Rounding to tenths of a percent comes before the whole-number test, so float noise cannot
    // force a decimal: 0.15f is slightly above 0.15 as a double, yet gives 150 / 10 = 15 and
    // prints "15%", while 0.125 gives 125 / 10 = 12.5 and prints "12.5%".
    const double percent = std::round(static_cast<double>(fraction) * 1000.0) / 10.0;
    if (percent == std::floor(percent)) {
        return std::to_string(static_cast<long long>(percent)) + "%";
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f%%", percent);
    return text;
}

// The balances a purchase may change, to put back when the car found no cell after all.
struct Balances {
    // The initialisers read PlayerData at construction, so the object must be created before
    // anything is charged.
    double coins = PlayerData::Coins;
    int coinUnit = PlayerData::CoinUnit;
    double coca = PlayerData::Coca;
    int cocaUnit = PlayerData::CocaUnit;
    int diamonds = PlayerData::Diamonds;
    int showCar = PlayerData::ShowCarLv;

    void Restore() const {
        PlayerData::Coins = coins;
        PlayerData::CoinUnit = coinUnit;
        PlayerData::Coca = coca;
        PlayerData::CocaUnit = cocaUnit;
        PlayerData::Diamonds = diamonds;
        PlayerData::ShowCarLv = showCar;
    }
};
}  // namespace

// ---- Binding -----------------------------------------------------------------------------

UIItemView& UIItemView::SetIconItem(const std::string& picture) {
    if (UIImage* icon = _IconItem.get()) {
        icon->texture = picture;
    }
    return *this;
}

// The button's object name carries the level, so each rebinding has to rename it; otherwise a
// recycled row would still be named after its former car.
UIItemView& UIItemView::SetLevel(int level) {
    _Level = level;
    if (UIButton* button = _BuyButton.get()) {
        button->gameObject().SetName(ButtonPrefix + std::to_string(level));
    }
    return *this;
}

// Needs SetLevel first, since the purchase count is looked up by _Level. The discount comes off
// before the growth: a price of 100 with discount 0.25, coefficient 2 and 3 stored purchases
// becomes 75, then 75 × 2 × 2 × 2 = 600. It starts from the price passed in, not from _Prices, so
// binding a row again does not compound the growth.
UIItemView& UIItemView::SetPrices(double prices, int unit, float coefficient, float discount) {
    const int n = PlayerData::GetNumberBuyItemProfitCoefficient(_Level);
    _PriceUnit = unit;
    _PriceCoefficient = coefficient;
    _DiscountPrice = discount;
    _NumberTimeBuy = n;
    _Prices = prices - static_cast<double>(discount) * prices;
    ItemNodeGroupData::GrowPrice(_Prices, _PriceUnit, static_cast<double>(coefficient), n);
    return *this;
}

UIItemView& UIItemView::SetName(const std::string& name) {
    _Name = name;
    return *this;
}

UIItemView& UIItemView::SetEarning(float earning) {
    _Earning = earning;
    return *this;
}

UIItemView& UIItemView::SetTiming(float timing) {
    _Timing = timing;
    return *this;
}

UIItemView& UIItemView::SetCurrency(CurrencyEnums::CurrencyId id) {
    _CurrencyId = id;
    return *this;
}

// ---- Showing -----------------------------------------------------------------------------

void UIItemView::SetButtonEnabled(bool enabled) {
    if (UIButton* button = _BuyButton.get()) {
        button->interactable = enabled;
    }
}

void UIItemView::SetBuyIcon(CurrencyEnums::CurrencyId id) {
    if (UIImage* icon = _IconBuy.get()) {
        icon->texture = _CurrencyImage ? _CurrencyImage->GetIconCurrency(id) : std::string();
    }
}

// Without an ApplicationManager or its suffix table the row limit becomes the largest int, so a
// missing table sets no practical limit on the unit. An infinite or NaN price fails whatever its
// unit.
bool UIItemView::IsShowablePrice() const {
    ApplicationManager* app = ApplicationManager::Instance();
    const int rows = app && app->_Unit ? app->_Unit->GetSize() : std::numeric_limits<int>::max();
    return ItemNodeGroupData::IsShowableUnit(_PriceUnit, rows) && std::isfinite(_Prices);
}

// Goes by the flags of the last UpdateUI, so it is current only after that call. Without an
// ApplicationManager it falls back to the bare number, with no unit.
std::string UIItemView::PriceText() const {
    if (!_IsUnlock || !_IsCanBuy || !IsShowablePrice()) {
        return "????";
    }
    ApplicationManager* app = ApplicationManager::Instance();
    return app ? app->AppendFromUnit(_Prices, _PriceUnit, true) : std::to_string(_Prices);
}

void UIItemView::UpdateUI(bool isUnlock, bool isCanBuy) {
    _IsUnlock = isUnlock;
    // A price the suffix table cannot show is a price nobody can be asked to pay.
    _IsCanBuy = isCanBuy && IsShowablePrice();
    // Hidden on every path first, since the row may have shown another level's discount; only the
    // for-sale branch below turns it on again.
    GameObject* banner = _TransformBanner.get();
    if (banner) {
        banner->SetActive(false);
    }
    if (!_IsUnlock) {
        if (UIImage* icon = _IconItem.get()) {
            icon->color = LockedTint;
        }
        if (UIText* name = _TextName.get()) {
            name->text = "????";
        }
        if (UIText* price = _TextPrices.get()) {
            price->text = "????";
            price->color = Color::White();
        }
        if (UIImage* bar = _ImageProcessEarning.get()) {
            bar->SetFillAmount(0.0f);
        }
        if (UIImage* bar = _ImageProcessTime.get()) {
            bar->SetFillAmount(0.0f);
        }
        SetBuyIcon(CurrencyEnums::CurrencyId::Lock);
        SetButtonEnabled(false);
        RefreshLanguage();
        return;
    }
    if (UIImage* icon = _IconItem.get()) {
        icon->color = Color::White();
    }
    if (UIText* name = _TextName.get()) {
        name->text = _Name;
    }
    if (UIText* price = _TextPrices.get()) {
        price->text = PriceText();
    }
    SetBuyIcon(_IsCanBuy ? _CurrencyId : CurrencyEnums::CurrencyId::Lock);
    if (_IsCanBuy && _DiscountPrice > 0.0f && banner) {
        banner->SetActive(true);
        if (UIText* discount = _TextDiscount.get()) {
            discount->text = PercentText(_DiscountPrice);
        }
    }
    if (UIImage* bar = _ImageProcessEarning.get()) {
        bar->SetFillAmount(_Earning);
    }
    if (UIImage* bar = _ImageProcessTime.get()) {
        bar->SetFillAmount(_Timing);
    }
    // This state stands for an ads row, which RefreshInteract leaves alone. For diamonds, coca and
    // cash the next call replaces it with the result of the balance check.
    SetButtonEnabled(_IsCanBuy);
    RefreshInteract();
    RefreshLanguage();
}

bool UIItemView::IsAffordable() const {
    // Written as a negation so that NaN is refused along with zero and negative prices; a test for
    // _Prices <= 0.0 would let NaN through.
    if (!(_Prices > 0.0)) {
        return false;
    }
    switch (_CurrencyId) {
        case CurrencyEnums::CurrencyId::Diamonds: {
            // Diamonds are counted in whole numbers, so the fraction is dropped: a price of 4.5
            // needs 4 diamonds, while 0.9 becomes 0 and is refused.
            const double price = std::trunc(_Prices);
            return price >= 1.0 && static_cast<double>(PlayerData::Diamonds) >= price;
        }
        case CurrencyEnums::CurrencyId::Coca:
            return Helper::IsEqualOrSmaller(PlayerData::Coca, PlayerData::CocaUnit, _Prices,
                                            _PriceUnit);
        case CurrencyEnums::CurrencyId::Cash:
            return Helper::IsEqualOrSmaller(PlayerData::Coins, PlayerData::CoinUnit, _Prices,
                                            _PriceUnit);
        case CurrencyEnums::CurrencyId::Ads:
            return true;
        case CurrencyEnums::CurrencyId::Lock:
            return false;
    }
    return false;
}

// Leaves a locked or unsellable row untouched, so a refresh after a balance change cannot enable a
// button that UpdateUI disabled.
void UIItemView::RefreshInteract() {
    if (!_IsUnlock || !_IsCanBuy) {
        return;
    }
    if (_CurrencyId == CurrencyEnums::CurrencyId::Ads ||
        _CurrencyId == CurrencyEnums::CurrencyId::Lock) {
        return;
    }
    SetButtonEnabled(IsAffordable());
}

void UIItemView::RefreshLanguage() {
    if (UIText* label = _LabelSpeed.get()) {
        label->text = ApplicationLanguage::Text_label_speed;
    }
    if (UIText* label = _LabelEarning.get()) {
        label->text = ApplicationLanguage::Text_label_earning;
    }
}

std::string UIItemView::StateName() const {
    if (!_IsUnlock) {
        return "locked";
    }
    if (!_IsCanBuy) {
        return "unknown";
    }
    return IsAffordable() ? "buyable" : "too-dear";
}

// ---- Buying ------------------------------------------------------------------------------

void UIItemView::TouchDown() {
    if (!_IsUnlock || !_IsCanBuy) {
        return;
    }
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    GameManager* board = GameManager::Instance();
    // The cell check precedes the balance check, so on a full board the alert shows even if the
    // car is also too dear. With a free cell, a tap on a car that is too dear ends after the click
    // sound.
    if (!board || !board->IsFreeIndexGrid()) {
        if (ApplicationManager* app = ApplicationManager::Instance()) {
            app->AlertNoMorePark();
        }
        return;
    }
    if (!IsAffordable()) {
        return;
    }
    if (!Charge()) {
        return;
    }
    const bool counted = _CurrencyId == CurrencyEnums::CurrencyId::Coca ||
                         _CurrencyId == CurrencyEnums::CurrencyId::Cash;
    // Charge has already saved the raised count; this brings the row into step with it. It runs
    // before OnBuyCompleted so that the button refresh there tests the next price, not the one
    // just paid.
    if (counted) {
        OnIncreaseNumberTimeBuy();
    }
    OnBuyCompleted();
    switch (_CurrencyId) {
        case CurrencyEnums::CurrencyId::Diamonds:
            ActionManagerExtension::PostActionEvent(*this,
                                                    ActionEnums::ActionID::RefreshUIDiamonds);
            break;
        case CurrencyEnums::CurrencyId::Coca:
            ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshUICoca);
            break;
        case CurrencyEnums::CurrencyId::Cash:
            ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshUICoins);
            // The main buy button now offers the car just bought.
            board->InitShowCar();
            break;
        default:
            break;
    }
}

// Takes the price, places the box and records the count and the offered car, all in one
// batch of the save. False, with every balance as it was, when the box found no cell.
bool UIItemView::Charge() {
    // Relies on TouchDown having found the board; the pointer is not checked again here.
    GameManager* board = GameManager::Instance();
    const Balances before;
    const size_t freeBefore = board->_FreeIndexXColumn.size();
    bool placed = false;
    PreferenceBatch purchase(PlayerData::Store());
    engine().Guarded([&] {
        ShopManager::ChargeBalance(_CurrencyId, _Prices, _PriceUnit);
        if (_CurrencyId == CurrencyEnums::CurrencyId::Cash) {
            PlayerData::ShowCarLv = _Level;
            PlayerData::SaveShowCarLv();
        }
        board->SetBoxReward(_Level);
        // Whether the box was placed is read from the list of free cells: 5 before and 4 after
        // means it was, while an unchanged size means no cell was taken.
        placed = board->_FreeIndexXColumn.size() < freeBefore;
        if (!placed) {
            return;  // the batch is dropped with everything written in it
        }
        if (_CurrencyId == CurrencyEnums::CurrencyId::Coca ||
            _CurrencyId == CurrencyEnums::CurrencyId::Cash) {
            // _NumberTimeBuy itself stays as it is here and is raised by OnIncreaseNumberTimeBuy
            // once Charge has succeeded: after 3 purchases, both the save and the row end at 4. At
            // the largest int the count stops, because signed overflow is undefined.
            const int count = _NumberTimeBuy < std::numeric_limits<int>::max() ? _NumberTimeBuy + 1
                                                                               : _NumberTimeBuy;
            PlayerData::SaveItemProfitCoefficient(_Level, count);
        }
        purchase.Commit();
    });
    if (!placed) {
        // PlayerData's fields in memory are not part of the batch, so dropping it does not bring
        // them back; they are restored by hand.
        before.Restore();
        return false;
    }
    return true;
}

// Rows share the player's balances, so one purchase can put other cars out of reach; the shop is
// therefore asked to refresh its rows. Without a shop only this row is updated.
void UIItemView::OnBuyCompleted() {
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->_IsRunningAnimation = true;
    }
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->RefreshInteractItemView();
    } else {
        RefreshInteract();
    }
}

// Grows the current price by one step, because the row does not keep the base price SetPrices
// started from: 600 with coefficient 2 becomes 1200, the same as 75 grown four times. Not meant
// for a coefficient of 0, which would make the price 0; TouchDown calls it for coca and cash only.
void UIItemView::OnIncreaseNumberTimeBuy() {
    if (_NumberTimeBuy < std::numeric_limits<int>::max()) {
        _NumberTimeBuy += 1;
    }
    _Prices *= static_cast<double>(_PriceCoefficient);
    // Has to run before UpdateUI, which judges by the unit whether the price can still be shown
    // and takes the row off sale if it cannot.
    Helper::FixUnit(_Prices, _PriceUnit);
    UpdateUI(true, true);
}
