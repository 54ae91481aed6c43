// DiamondItemView: one row of the diamond shop. The free row gives its diamonds for a
// rewarded advertisement ("WatchAdsAddDiamonds") and then locks for 120 s; its button is
// "DiamondItemView.DoBuy".
//
// The grant is a credit the player can never ask for again: the diamonds and the moment of
// the reward (which starts the cool-down) reach the save in one batch. An advertisement
// that ends after the shop is gone still pays, only without the flight to the counter.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "foundation/DiamondData.h"

class GameObject;
class UIButton;
class UIText;

class DiamondItemView : public Component {
public:
    static constexpr const char* WatchAdsPlacement = "WatchAdsAddDiamonds";

    // Designer record of the row.
    DiamondProperty _Property;

    Ref<UIText> _TextPrices;
    Ref<UIText> _TextValue;
    Ref<UIText> _TextSalePercents;
    Ref<GameObject> _TransformSale;  // the banner
    Ref<GameObject> _TransformLock;  // the lock overlay
    Ref<UIButton> _Button;           // disabled while locked
    bool IsLocked = false;

    // Writes the row's captions (again after a change of language).
    void Init();
    void SetStateUnLock(bool state);
    // The row's button: the advertisement, when the cool-down is over and one is ready.
    void DoBuy();
    // The advertisement's reward.
    void WatchAdsAddDiamonds();

    // Adds `value` diamonds and stores them together with now as the last reward moment.
    static void GrantFreeDiamonds(std::int32_t value);
};
