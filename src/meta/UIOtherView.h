// UIOtherView: one equipment row of the shop's second tab — one level of a bought
// ability, its picture, name and effect, and either its buy button
// ("UIOtherView.OnBuyOther/<ability key>") or the owned mark.
//
// Only the next level of an ability is for sale; later levels show a padlock and
// question marks. A purchase stores the charge and the new level in one batch, and the
// discount re-prices the car tab and the main buy button at once.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "foundation/CurrencyEnums.h"
#include "foundation/EquipmentEnums.h"

class CurrencyImage;
class GameObject;
class UIButton;
class UIImage;
class UIText;

class UIOtherView : public Component {
public:
    static constexpr const char* ButtonPrefix = "UIOtherView.OnBuyOther/";

    // State of the row.
    EquipmentEnums::AbilityId _AbilityId = EquipmentEnums::AbilityId::None;
    CurrencyEnums::CurrencyId _CurrencyId = CurrencyEnums::CurrencyId::Cash;
    int _Level = 0;
    float _Prices = 0.0f;
    int _PriceUnit = 0;
    float _PercentAbility = 0.0f;
    std::string _Description;  // the designer's text, kept for abilities without a format

    // Scene references.
    Ref<UIImage> _IconItem;
    Ref<UIImage> _IconBuy;
    Ref<UIText> _TextName;
    Ref<UIText> _TextPrices;
    Ref<UIText> _TextDescriptions;
    Ref<UIButton> _BuyButton;
    const CurrencyImage* _CurrencyImage = nullptr;
    Ref<GameObject> _TransformBuyActive;
    Ref<GameObject> _TransformOwnedActive;
    Ref<UIText> _LabelOwned;

    // Binding (each returns the row).
    UIOtherView& SetIconItem(const std::string& picture);
    UIOtherView& SetCurrency(CurrencyEnums::CurrencyId id);
    UIOtherView& SetLevel(int level);
    // Stored spread downwards: below 1000 the value moves into a lower unit.
    UIOtherView& SetPrices(float prices, int unit);
    UIOtherView& SetName(const std::string& name);
    // Also names the buy button after the ability's key.
    UIOtherView& SetAbility(EquipmentEnums::AbilityId id);
    UIOtherView& SetPercentAbility(float percent);
    int GetLevel() const { return _Level; }

    // Owned, for sale or not yet for sale.
    void UpdateView();
    void RefreshLanguage();

    // The buy button.
    void OnBuyOther();
    void OnBuyCompleted();

    // For the state dump: the price text shown, and owned | locked | too-dear | buyable.
    std::string PriceText() const;
    std::string StateName() const;
    bool IsOwned() const;
    bool IsForSale() const;
    bool IsAffordable() const;

private:
    std::string DescriptionText() const;
};
