// UIItemView: one car row of the shop — the car, its name, its speed and earning bars and
// a buy button ("UIItemView.TouchDown/<car level>") showing the price in its currency.
//
// Prices of coin and coca cars grow with every purchase of the level and fall with the
// discount; diamond cars keep their fixed price. A row that is not revealed, or not for
// sale, shows question marks and a padlock. The shop rebinds the same few rows to other
// levels as its list scrolls.
//
// A purchase (TouchDown) needs a free cell: without one the board's alert shows and nothing
// is charged. The charge, the purchase count, the box holding the car and, for coins, the
// car the main buy button now offers reach the save in one batch.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "foundation/CurrencyEnums.h"

class CurrencyImage;
class GameObject;
class UIButton;
class UIImage;
class UIText;

class UIItemView : public Component {
public:
    static constexpr const char* ButtonPrefix = "UIItemView.TouchDown/";

    // State of the row.
    int _Level = 0;
    double _Prices = 0.0;
    int _PriceUnit = 0;
    float _PriceCoefficient = 0.0f;
    float _DiscountPrice = 0.0f;
    float _Earning = 0.0f;
    float _Timing = 0.0f;
    std::string _Name;
    bool _IsUnlock = false;
    bool _IsCanBuy = false;
    int _NumberTimeBuy = 0;
    CurrencyEnums::CurrencyId _CurrencyId = CurrencyEnums::CurrencyId::Cash;

    // Scene references.
    Ref<UIImage> _IconItem;
    Ref<UIImage> _IconBuy;
    Ref<UIImage> _ImageProcessEarning;
    Ref<UIImage> _ImageProcessTime;
    Ref<UIText> _TextName;
    Ref<UIText> _TextPrices;
    const CurrencyImage* _CurrencyImage = nullptr;
    Ref<UIButton> _BuyButton;
    Ref<GameObject> _TransformBanner;
    Ref<UIText> _TextDiscount;
    Ref<UIText> _LabelSpeed;
    Ref<UIText> _LabelEarning;

    // Binding (each returns the row).
    UIItemView& SetIconItem(const std::string& picture);
    UIItemView& SetLevel(int level);
    // The price after this level's stored purchases: (prices − discount × prices) ×
    // coefficient^count. A coefficient of 0 keeps the price fixed (diamond rows).
    UIItemView& SetPrices(double prices, int unit, float coefficient, float discount);
    UIItemView& SetName(const std::string& name);
    UIItemView& SetEarning(float earning);
    UIItemView& SetTiming(float timing);
    UIItemView& SetCurrency(CurrencyEnums::CurrencyId id);
    int GetLevel() const { return _Level; }

    // Shows the row as revealed or not, for sale or not.
    void UpdateUI(bool isUnlock, bool isCanBuy);
    // The buy button follows whether the balance covers the price.
    void RefreshInteract();
    void RefreshLanguage();

    // The buy button.
    void TouchDown();
    void OnBuyCompleted();
    void OnIncreaseNumberTimeBuy();

    // For the state dump: the price text shown, and locked | unknown | too-dear | buyable.
    std::string PriceText() const;
    std::string StateName() const;
    // Whether the price has a unit the suffix table can show.
    bool IsShowablePrice() const;
    // Whether the balance of the row's currency covers the price.
    bool IsAffordable() const;

private:
    bool Charge();
    void SetButtonEnabled(bool enabled);
    void SetBuyIcon(CurrencyEnums::CurrencyId id);
};
