// UIShopManager: the shop panel — the car tab ("UIShopManager.EnableTabItem"), the
// equipment tab ("UIShopManager.EnableTabOther") and the close button
// ("UIShopManager.Close").
//
// Each tab is a list dragged up and down ("UIShopManager.ContentViewItem",
// "UIShopManager.ContentViewOther") that keeps _MaxItem row objects alive whatever the
// number of rows of its data: as the list moves, the rows leaving the window are rebound
// to the rows coming in, and every row of the window is bound in the frame it shows, so
// even a fast flick leaves no blank row. The active tab and the scroll position survive
// closing and reopening.
//
// Selling rules of the car tab, with b the BuyFromLevel of the best car unlocked: levels
// up to b sell for their own currency, b + 1 and b + 2 for diamonds (_MinLevelDiamonds ≤
// level < _MinLevelSeeDetails), higher levels show question marks. Levels above the best
// car unlocked hide their name and picture too.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "foundation/ActionCallback.h"

class CurrencyImage;
class EquipmentGroupData;
class EquipmentImage;
class GameObject;
class ItemDiamondPrices;
class ItemNodeGroupData;
class ItemNodeImage;
class ItemShopDetail;
class Transform;
class UIItemView;
class UIOtherView;
class UIScrollList;
class UIText;

class UIShopManager : public Component {
public:
    static constexpr const char* ItemListName = "UIShopManager.ContentViewItem";
    static constexpr const char* OtherListName = "UIShopManager.ContentViewOther";

    // Designer data.
    const ItemNodeGroupData* _ItemNodeGroupData = nullptr;
    const ItemNodeImage* _ItemNodeImage = nullptr;
    const ItemShopDetail* _ItemShopDetail = nullptr;
    const ItemDiamondPrices* _ItemDiamondPrices = nullptr;
    const CurrencyImage* _CurrencyImage = nullptr;
    const EquipmentGroupData* _EquipmentGroupData = nullptr;
    const EquipmentImage* _EquipmentImage = nullptr;
    float _Height = 290.0f;   // row height, reference pixels
    float _Distance = 24.0f;  // gap between rows
    int _MaxItem = 5;         // rows kept alive per tab

    // Scene references.
    Ref<UIScrollList> _RectContentViewItem;
    Ref<UIScrollList> _RectContentViewOther;
    Ref<GameObject> _TransformTabItem;
    Ref<GameObject> _TransformTabOther;
    Ref<GameObject> _TransformTabItemsActive;
    Ref<GameObject> _TransformTabItemsDeActive;
    Ref<GameObject> _TransformTabOtherActive;
    Ref<GameObject> _TransformTabOtherDeActive;
    Ref<GameObject> _TransformShop;
    Ref<UIText> _LabelShop;
    Ref<UIText> _LabelItem;
    Ref<UIText> _LabelOther;

    // State.
    int _MaxLengthDataItem = 0;
    int _MaxLengthDataOther = 0;
    bool _IsShopItemEnable = false;
    bool _IsShopOtherEnable = false;
    bool _IsReady = false;
    int _MinLevelDiamonds = 0;
    int _MinLevelSeeDetails = 0;
    float _DiscountPercent = 0.0f;
    std::vector<Ref<UIItemView>> _ItemViews;
    std::vector<Ref<UIOtherView>> _OtherViews;
    ActionCallback HandleUpdateDiscountBuy;

    // Builds the rows of both tabs and opens the car tab (when the shop is created).
    void Init();
    void EnableHud();
    void DisableShop();
    // The buttons.
    void Close();
    void EnableTabItem();
    void EnableTabOther();

    void RefreshItemView();
    void RefreshInteractItemView();
    void RefreshOtherView();
    void RefreshLanguage();

    // The discount ability changed.
    void OnUpdateDiscountBuy();

    // The rows of the active window in data order (for the dump and the tests).
    std::vector<UIItemView*> ShownItemViews() const;
    std::vector<UIOtherView*> ShownOtherViews() const;

    // Builds the hidden panel under `canvas` and returns its view.
    static UIShopManager* Build(Transform& canvas);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitView();
    void InitOther();
    void BindItem(int index, UIItemView& view);
    void BindOther(int index, UIOtherView& view);
    void ApplyPrice(UIItemView& view);
    void ReadSellingBand();
    void ShowTab(bool item);
};
