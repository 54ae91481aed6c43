/*
 * Drives one equipment row of the shop, from the values bound to it to the purchase of that
 * ability level. The setters store values and fill in pictures and names; UpdateView then asks
 * EquipmentManager whether the level is owned or for sale, checks the balance in PlayerData, and
 * shows the matching block. Ability and level together identify the row, so both must be set
 * before UpdateView runs. A press on the buy button tests the same conditions again, charges and
 * sets the level in one batch, then posts events and asks ShopManager to refresh the rows.
 */
#include "meta/UIOtherView.h"

#include <cmath>

#include "app/ApplicationLanguage.h"
#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/CurrencyImage.h"
#include "foundation/Helper.h"
#include "foundation/NumberText.h"
#include "foundation/PlayerData.h"
#include "meta/EquipmentManager.h"
#include "meta/ShopManager.h"
#include "platform/PreferenceBatch.h"

namespace {
// Replaces the first "{0}" only; the 3 below is the length of that mark. "+{0}%" with "10" gives
// "+10%", and a text without the mark comes back unchanged.
std::string WithNumber(const std::string& format, const std::string& number) {
    std::string text = format;
    const std::string::size_type at = text.find("{0}");
    return at == std::string::npos ? text : text.replace(at, 3, number);
}
}  // namespace

// ---- Binding -----------------------------------------------------------------------------

UIOtherView& UIOtherView::SetIconItem(const std::string& picture) {
    if (UIImage* icon = _IconItem.get()) {
        icon->texture = picture;
    }
    return *this;
}

UIOtherView& UIOtherView::SetCurrency(CurrencyEnums::CurrencyId id) {
    _CurrencyId = id;
    if (UIImage* icon = _IconBuy.get()) {
        icon->texture = _CurrencyImage ? _CurrencyImage->GetIconCurrency(id) : std::string();
    }
    return *this;
}

UIOtherView& UIOtherView::SetLevel(int level) {
    _Level = level;
    return *this;
}

// FixNumber works on the two members in place, so value and unit change together and must be read
// as a pair afterwards.
UIOtherView& UIOtherView::SetPrices(float prices, int unit) {
    _Prices = prices;
    _PriceUnit = unit;
    Helper::FixNumber(_Prices, _PriceUnit);
    return *this;
}

UIOtherView& UIOtherView::SetName(const std::string& name) {
    if (UIText* text = _TextName.get()) {
        text->text = name;
    }
    return *this;
}

UIOtherView& UIOtherView::SetAbility(EquipmentEnums::AbilityId id) {
    _AbilityId = id;
    if (UIButton* button = _BuyButton.get()) {
        // Every level of an ability carries its key; only the level for sale reacts.
        button->gameObject().SetName(ButtonPrefix + EquipmentEnums::GetKey(id));
    }
    return *this;
}

UIOtherView& UIOtherView::SetPercentAbility(float percent) {
    _PercentAbility = percent;
    return *this;
}

// ---- Showing -----------------------------------------------------------------------------

bool UIOtherView::IsOwned() const {
    // Without an EquipmentManager the row counts as neither owned nor for sale, which StateName
    // reports as locked.
    EquipmentManager* equipment = EquipmentManager::Instance();
    return equipment && equipment->IsBuyCompleted(_AbilityId, _Level);
}

bool UIOtherView::IsForSale() const {
    EquipmentManager* equipment = EquipmentManager::Instance();
    return equipment && !IsOwned() && equipment->IsUnlockedToBuy(_AbilityId, _Level);
}

bool UIOtherView::IsAffordable() const {
    // The negated comparison refuses a NaN price along with zero and negative ones. Ads is exempt,
    // since that case compares no balance.
    const double price = static_cast<double>(_Prices);
    if (!(price > 0.0) && _CurrencyId != CurrencyEnums::CurrencyId::Ads) {
        return false;
    }
    switch (_CurrencyId) {
        case CurrencyEnums::CurrencyId::Diamonds:
            // Diamonds are counted whole: a price of 12.9 needs 12, and 0.5 truncates to 0 and is
            // refused instead of becoming free.
            return std::trunc(price) >= 1.0 &&
                   static_cast<double>(PlayerData::Diamonds) >= std::trunc(price);
        case CurrencyEnums::CurrencyId::Coca:
            return Helper::IsEqualOrSmaller(PlayerData::Coca, PlayerData::CocaUnit, price,
                                            _PriceUnit);
        case CurrencyEnums::CurrencyId::Cash:
            return Helper::IsEqualOrSmaller(PlayerData::Coins, PlayerData::CoinUnit, price,
                                            _PriceUnit);
        case CurrencyEnums::CurrencyId::Ads:
            return true;
        case CurrencyEnums::CurrencyId::Lock:
            return false;
    }
    return false;
}

std::string UIOtherView::PriceText() const {
    if (IsOwned() || !IsForSale()) {
        return "????";
    }
    ApplicationManager* app = ApplicationManager::Instance();
    return app ? app->AppendFromUnit(_Prices, _PriceUnit) : NumberText::General(_Prices);
}

std::string UIOtherView::StateName() const {
    // Owned is tested first because IsForSale is false for an owned level too, which would
    // otherwise be reported as locked.
    if (IsOwned()) {
        return "owned";
    }
    if (!IsForSale()) {
        return "locked";
    }
    return IsAffordable() ? "buyable" : "too-dear";
}

std::string UIOtherView::DescriptionText() const {
    // The single-precision value (0.1f) read to a hundredth of a percent: "10", not
    // "10.000000149011612".
    const double hundredths = std::round(static_cast<double>(_PercentAbility) * 10000.0);
    // The rounded count goes back to percent with at most two decimals: 0.1f gives 1000 and then
    // 10, 0.125 gives 1250 and then 12.5.
    const std::string percent = NumberText::General(hundredths / 100.0);
    switch (_AbilityId) {
        case EquipmentEnums::AbilityId::IncreaseEarnCoins:
            return WithNumber(ApplicationLanguage::Text_description_earning_shop, percent);
        case EquipmentEnums::AbilityId::DiscountBuy:
            return WithNumber(ApplicationLanguage::Text_description_discount_shop, percent);
        default:
            return _Description;
    }
}

// Ownership is read once and switches both blocks, so just one of them shows. Price, icon and
// button are left alone for an owned level, as their block is hidden.
void UIOtherView::UpdateView() {
    const bool owned = IsOwned();
    if (GameObject* block = _TransformOwnedActive.get()) {
        block->SetActive(owned);
    }
    if (GameObject* block = _TransformBuyActive.get()) {
        block->SetActive(!owned);
    }
    UIButton* button = _BuyButton.get();
    if (!owned) {
        const bool forSale = IsForSale();
        // The padlock replaces only the picture; _CurrencyId keeps the real currency, so the right
        // icon returns once the level comes up for sale.
        if (UIImage* icon = _IconBuy.get()) {
            const CurrencyEnums::CurrencyId shown =
                forSale ? _CurrencyId : CurrencyEnums::CurrencyId::Lock;
            icon->texture = _CurrencyImage ? _CurrencyImage->GetIconCurrency(shown) : std::string();
        }
        if (UIText* price = _TextPrices.get()) {
            price->text = PriceText();
        }
        // Every currency the row can tell is short keeps its button off.
        if (button) {
            button->interactable = forSale && IsAffordable();
        }
    }
    if (UIText* description = _TextDescriptions.get()) {
        description->text = DescriptionText();
    }
    RefreshLanguage();
}

void UIOtherView::RefreshLanguage() {
    if (UIText* label = _LabelOwned.get()) {
        label->text = ApplicationLanguage::Text_label_owned;
    }
    if (UIText* description = _TextDescriptions.get()) {
        description->text = DescriptionText();
    }
}

// ---- Buying ------------------------------------------------------------------------------

void UIOtherView::OnBuyOther() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    // The button's state dates from the last UpdateView, and the balance may have changed since,
    // so both conditions are tested again before the charge.
    if (!IsForSale() || !IsAffordable()) {
        return;
    }
    const double price = static_cast<double>(_Prices);
    {
        // The charge and the level it buys are one change of the save.
        PreferenceBatch purchase(PlayerData::Store());
        engine().Guarded([&] {
            ShopManager::ChargeBalance(_CurrencyId, price, _PriceUnit);
            if (EquipmentManager* equipment = EquipmentManager::Instance()) {
                equipment->SetAbility(_AbilityId, _Level);
            }
            // Commit is the last step: an exception from the charge or from SetAbility leaves it
            // uncalled.
            purchase.Commit();
        });
    }
    // The event depends on the currency just charged and is posted after the batch has gone out of
    // scope, so listeners run outside the purchase.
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
            break;
        default:
            break;
    }
    OnBuyCompleted();
}

void UIOtherView::OnBuyCompleted() {
    // A new discount changes the car prices, which UIShopManager works out again when it gets
    // UpdateDiscountBuy.
    if (_AbilityId == EquipmentEnums::AbilityId::DiscountBuy) {
        ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::UpdateDiscountBuy);
    } else if (_AbilityId == EquipmentEnums::AbilityId::IncreaseEarnCoins) {
        ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::UpdateEarningCoins);
        ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshUIEquipments,
                                                EquipmentEnums::GetKey(_AbilityId));
    }
    // Runs after the level is set: the equipment rows can then show it as owned and offer the next
    // one, and the car rows check their buttons against the smaller balance.
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->RefreshOtherView();
        shop->RefreshInteractItemView();
    }
    ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshUICoca);
}
