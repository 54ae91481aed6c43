/*
 * Builds and runs the shop panel: a tab of car rows and a tab of equipment rows, each a scroll
 * list over a fixed pool of reused row objects. Build makes the objects hidden, and Init gives
 * each list a binder and its item count; the list then fills a pool row through BindItem or
 * BindOther. Car prices depend on two shared values, the diamond band from ReadSellingBand and the
 * discount from OnUpdateDiscountBuy; ApplyPrice reads both, so they must be renewed before the
 * list is refreshed. While the shop is open, Update keeps the car rows' buy buttons in step with
 * the balances.
 */
#include "meta/UIShopManager.h"

#include <algorithm>
#include <utility>

#include "app/ApplicationLanguage.h"
#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "art/ArtStyle.h"
#include "base/Log.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UIText.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/CurrencyImage.h"
#include "foundation/EquipmentGroupData.h"
#include "foundation/EquipmentImage.h"
#include "foundation/GameData.h"
#include "foundation/ItemDiamondPrices.h"
#include "foundation/ItemNodeGroupData.h"
#include "foundation/ItemNodeImage.h"
#include "foundation/ItemShopDetail.h"
#include "foundation/PlayerData.h"
#include "meta/EquipmentManager.h"
#include "meta/ShopManager.h"
#include "meta/UIItemView.h"
#include "meta/UIOtherView.h"

namespace {
const Vec2 kPanelSize{1000.0f, 1640.0f};
const Vec2 kListSize{940.0f, 1232.0f};  // four rows and their gaps
const Color kClear(1.0f, 1.0f, 1.0f, 0.0f);

// A press anywhere on a row or a gap must reach the list, so its pictures catch touches.
UIImage& AddTouchImage(Engine& engine, Transform& parent, const std::string& name,
                       const std::string& picture) {
    GameObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<UIRect>()->SetStretch();
    auto* image = object.AddComponent<UIImage>();
    image->texture = picture;
    return *image;
}

// The image is added in either case, as it is the area that takes the press; with an empty picture
// name it turns clear, which lets the tabs draw their own faces on top.
UIButton& AddButton(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                    Vec2 size, const std::string& picture) {
    GameObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<UIRect>()->SetFixed(anchor, size);
    auto* image = object.AddComponent<UIImage>();
    image->texture = picture;
    if (picture.empty()) {
        image->color = kClear;
    }
    return *object.AddComponent<UIButton>();
}

UIImage& AddBar(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor) {
    // Back and fill share one anchor, and the fill is 10 smaller each way, which leaves a rim of 5
    // around it. The fill starts empty and grows sideways through fillAmount.
    PanelWidgets::AddImage(engine, parent, name + "Back", anchor, {250, 30}, "bar-bg");
    UIImage& fill = PanelWidgets::AddImage(engine, parent, name, anchor, {240, 20}, "bar-fill");
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    return fill;
}

// Long prices ("196.830 K", "20000") shrink to stay beside the currency icon.
void FitOnOneLine(UIText& text, int size) {
    text.bestFit = true;
    text.wrap = false;
    text.minSize = 24;
    text.maxSize = size;
}

UIText& AddLabel(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                 int fontSize, TextAnchor alignment = TextAnchor::MiddleLeft) {
    UIText& text =
        PanelWidgets::AddText(engine, parent, name, anchor, size, fontSize, ArtStyle::Ink());
    text.alignment = alignment;
    return text;
}

// Makes one pool row that belongs to no particular car; BindItem fills it each time the list gives
// it a record, using the references stored in the view here.
GameObject& BuildItemRow(Engine& engine, UIScrollList& list, const CurrencyImage* currencies) {
    GameObject& row = engine.CreateObject("Shop.ItemRow", &list.transform());
    row.AddComponent<UIRect>()->sizeDelta = {0.0f, 0.0f};
    auto* view = row.AddComponent<UIItemView>();
    view->_CurrencyImage = currencies;
    Transform& r = row.transform();
    AddTouchImage(engine, r, "Shop.ItemRow.Back", "list-row");
    view->_IconItem =
        &PanelWidgets::AddImage(engine, r, "Shop.ItemRow.Icon", {0.14f, 0.52f}, {200, 200}, "");
    view->_TextName = &AddLabel(engine, r, "Shop.ItemRow.Name", {0.5f, 0.8f}, {470, 62}, 44);
    // Each bar sits under its label.
    view->_LabelSpeed =
        &AddLabel(engine, r, "Shop.ItemRow.LabelSpeed", {0.43f, 0.56f}, {250, 44}, 30);
    view->_ImageProcessTime = &AddBar(engine, r, "Shop.ItemRow.Speed", {0.43f, 0.43f});
    view->_LabelEarning =
        &AddLabel(engine, r, "Shop.ItemRow.LabelEarning", {0.43f, 0.26f}, {250, 44}, 30);
    view->_ImageProcessEarning = &AddBar(engine, r, "Shop.ItemRow.Earning", {0.43f, 0.13f});

    UIButton& buy = AddButton(engine, r, std::string(UIItemView::ButtonPrefix) + "0",
                              {0.84f, 0.42f}, {250, 140}, "button-green");
    buy.AddListener([view] { view->TouchDown(); });
    view->_BuyButton = &buy;
    Transform& b = buy.transform();
    view->_IconBuy =
        &PanelWidgets::AddImage(engine, b, "Shop.ItemRow.Currency", {0.2f, 0.5f}, {72, 72}, "");
    view->_TextPrices =
        &PanelWidgets::AddText(engine, b, "Shop.ItemRow.Price", {0.65f, 0.5f}, {140, 70}, 44);
    FitOnOneLine(*view->_TextPrices, 44);

    GameObject& banner = engine.CreateObject("Shop.ItemRow.Banner", &r);
    banner.AddComponent<UIRect>()->SetFixed({0.84f, 0.86f}, {170, 58});
    auto* bannerImage = banner.AddComponent<UIImage>();
    bannerImage->texture = "button-red";
    // The banner takes no touches, so a press on it reaches what lies behind it.
    bannerImage->raycastTarget = false;
    view->_TransformBanner = &banner;
    view->_TextDiscount = &PanelWidgets::AddText(
        engine, banner.transform(), "Shop.ItemRow.Discount", {0.5f, 0.5f}, {150, 50}, 36);
    banner.SetActive(false);
    list.AddRow(row);
    return row;
}

GameObject& BuildOtherRow(Engine& engine, UIScrollList& list, const CurrencyImage* currencies) {
    GameObject& row = engine.CreateObject("Shop.OtherRow", &list.transform());
    row.AddComponent<UIRect>()->sizeDelta = {0.0f, 0.0f};
    auto* view = row.AddComponent<UIOtherView>();
    view->_CurrencyImage = currencies;
    Transform& r = row.transform();
    AddTouchImage(engine, r, "Shop.OtherRow.Back", "list-row");
    view->_IconItem =
        &PanelWidgets::AddImage(engine, r, "Shop.OtherRow.Icon", {0.13f, 0.5f}, {180, 180}, "");
    view->_TextName = &AddLabel(engine, r, "Shop.OtherRow.Name", {0.47f, 0.78f}, {440, 62}, 42);
    UIText& description =
        AddLabel(engine, r, "Shop.OtherRow.Description", {0.47f, 0.38f}, {440, 130}, 32);
    description.bold = false;
    view->_TextDescriptions = &description;

    // The buy block and the owned block have the same place and size, and UIOtherView::UpdateView
    // switches between them. Hiding the block takes away the button, its icon and its price in one
    // step.
    GameObject& buyBlock = engine.CreateObject("Shop.OtherRow.BuyActive", &r);
    buyBlock.AddComponent<UIRect>()->SetFixed({0.84f, 0.5f}, {250, 140});
    view->_TransformBuyActive = &buyBlock;
    UIButton& buy =
        AddButton(engine, buyBlock.transform(), std::string(UIOtherView::ButtonPrefix) + "none",
                  {0.5f, 0.5f}, {250, 140}, "button-blue");
    buy.AddListener([view] { view->OnBuyOther(); });
    view->_BuyButton = &buy;
    Transform& b = buy.transform();
    view->_IconBuy =
        &PanelWidgets::AddImage(engine, b, "Shop.OtherRow.Currency", {0.2f, 0.5f}, {72, 72}, "");
    view->_TextPrices =
        &PanelWidgets::AddText(engine, b, "Shop.OtherRow.Price", {0.65f, 0.5f}, {140, 70}, 44);
    FitOnOneLine(*view->_TextPrices, 44);

    GameObject& owned = engine.CreateObject("Shop.OtherRow.OwnedActive", &r);
    owned.AddComponent<UIRect>()->SetFixed({0.84f, 0.5f}, {250, 140});
    view->_TransformOwnedActive = &owned;
    PanelWidgets::AddImage(engine, owned.transform(), "Shop.OtherRow.OwnedBack", {0.5f, 0.5f},
                           {250, 140}, "button-grey");
    PanelWidgets::AddImage(engine, owned.transform(), "Shop.OtherRow.OwnedIcon", {0.2f, 0.5f},
                           {72, 72}, "icon-check");
    view->_LabelOwned = &PanelWidgets::AddText(engine, owned.transform(), "Shop.OtherRow.Owned",
                                               {0.62f, 0.5f}, {160, 70}, 36);
    owned.SetActive(false);
    list.AddRow(row);
    return row;
}

UIScrollList& BuildList(Engine& engine, Transform& panel, const std::string& frameName,
                        const std::string& listName, GameObject*& frameOut, float height,
                        float gap) {
    // ShowTab switches the frame on and off, and the content inside carries the list; the caller
    // gets the frame through frameOut. With its middle at 0.423 × 1640 ≈ 694 the frame spans about
    // 78 to 1310, just under the tab buttons, whose lower edge is near 1401 − 60 = 1341.
    GameObject& frame = engine.CreateObject(frameName, &panel);
    frame.AddComponent<UIRect>()->SetFixed({0.5f, 0.423f}, kListSize);
    GameObject& content = engine.CreateObject(listName, &frame.transform());
    content.AddComponent<UIRect>()->SetStretch();
    // Clear, so that a press in a gap between two rows still drags the list.
    content.AddComponent<UIImage>()->color = kClear;
    auto* list = content.AddComponent<UIScrollList>();
    list->rowHeight = height;
    list->spacing = gap;
    frameOut = &frame;
    return *list;
}

// A tab button: its active and inactive faces, and its label over both.
UIButton& BuildTab(Engine& engine, Transform& panel, const std::string& name, float x,
                   Ref<GameObject>& active, Ref<GameObject>& inactive, Ref<UIText>& label) {
    // The button itself is clear and the two faces are its children, so changing the face leaves
    // the press area in place. The label is made after them to lie over whichever face shows.
    UIButton& tab = AddButton(engine, panel, name, {x, 0.854f}, {450, 120}, "");
    Transform& t = tab.transform();
    active = &PanelWidgets::AddImage(engine, t, name + ".Active", {0.5f, 0.5f}, {450, 120},
                                     "button-orange")
                  .gameObject();
    inactive = &PanelWidgets::AddImage(engine, t, name + ".DeActive", {0.5f, 0.5f}, {450, 120},
                                       "button-grey")
                    .gameObject();
    label = &PanelWidgets::AddText(engine, t, name + ".Label", {0.5f, 0.5f}, {410, 96}, 52);
    return tab;
}
}  // namespace

// ---- Start-up ----------------------------------------------------------------------------

void UIShopManager::Init() {
    // Must follow Build, which leaves the lists without binders and counts. Both lists are filled
    // before the first tab is chosen, so the hidden one is ready when the player switches to it.
    InitView();
    InitOther();
    EnableTabItem();
}

void UIShopManager::InitView() {
    _MaxLengthDataItem = _ItemNodeGroupData ? _ItemNodeGroupData->GetSize() : 0;
    UIScrollList* list = _RectContentViewItem.get();
    if (!list) {
        return;
    }
    // The band must be known before the list binds a row, because ApplyPrice decides the currency
    // and whether the car can be bought from it.
    ReadSellingBand();
    list->rowBinder = [this](int index, GameObject& row) {
        if (auto* view = row.GetComponent<UIItemView>()) {
            BindItem(index, *view);
        }
    };
    // Comes after the binder is set, so that rows bound on account of the new count already find
    // it.
    list->SetItemCount(_MaxLengthDataItem);
}

void UIShopManager::InitOther() {
    _MaxLengthDataOther = _EquipmentGroupData ? _EquipmentGroupData->GetSize() : 0;
    UIScrollList* list = _RectContentViewOther.get();
    if (!list) {
        return;
    }
    list->rowBinder = [this](int index, GameObject& row) {
        if (auto* view = row.GetComponent<UIOtherView>()) {
            BindOther(index, *view);
        }
    };
    list->SetItemCount(_MaxLengthDataOther);
}

void UIShopManager::Start() {
    // The handler is kept in a member because OnDestroy must pass the same one to remove it.
    HandleUpdateDiscountBuy = [this](const std::any&) { OnUpdateDiscountBuy(); };
    ActionManagerExtension::RegisterActionEvent(*this, ActionEnums::ActionID::UpdateDiscountBuy,
                                                HandleUpdateDiscountBuy);
    // The event only reports later changes, so the discount already owned is read once here.
    OnUpdateDiscountBuy();
}

// The handler is empty if Start never ran, and then there is nothing to remove.
void UIShopManager::OnDestroy() {
    if (HandleUpdateDiscountBuy) {
        ActionManagerExtension::RemoveActionEvent(*this, ActionEnums::ActionID::UpdateDiscountBuy,
                                                  HandleUpdateDiscountBuy);
    }
}

void UIShopManager::Update() {
    // Balances move while the shop is open (laps pay): the buy buttons follow them.
    if (_IsReady) {
        RefreshInteractItemView();
    }
}

// Takes the discount as a fraction, 0.1 for ten percent, or 0 without an EquipmentManager. The
// range test is written negated so that NaN fails it as well; 0 passes and 1 does not. The new
// value is stored before the rows are refreshed, as ApplyPrice reads it while they are bound.
void UIShopManager::OnUpdateDiscountBuy() {
    EquipmentManager* equipment = EquipmentManager::Instance();
    float discount =
        equipment ? equipment->GetPercents(EquipmentEnums::AbilityId::DiscountBuy) : 0.0f;
    // A discount of a whole price or more would give cars away (or pay for taking them).
    if (!(discount >= 0.0f && discount < 1.0f)) {
        Log::Warning("[Shop] The discount " + std::to_string(discount) +
                     " is outside 0 … 1; prices are shown without it.");
        discount = 0.0f;
    }
    _DiscountPercent = discount;
    RefreshItemView();
}

// ---- Showing -----------------------------------------------------------------------------

void UIShopManager::EnableHud() {
    // The panel is made active first and the rows are then brought up to date, since levels,
    // balances and the language may have changed while it was closed and Update skips a closed
    // shop.
    if (GameObject* shop = _TransformShop.get()) {
        shop->SetActive(true);
    }
    _IsReady = true;
    RefreshItemView();
    RefreshOtherView();
    RefreshLanguage();
}

void UIShopManager::DisableShop() {
    if (GameObject* shop = _TransformShop.get()) {
        shop->SetActive(false);
    }
    _IsReady = false;
}

void UIShopManager::Close() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->DisableShop();
        return;
    }
    DisableShop();
}

// Each tab has three objects: its list frame, its active face and its inactive face. All six are
// set on every call, so the result does not depend on which tab showed before. References that are
// not set are skipped.
void UIShopManager::ShowTab(bool item) {
    auto show = [](const Ref<GameObject>& object, bool on) {
        if (GameObject* o = object.get()) {
            o->SetActive(on);
        }
    };
    show(_TransformTabOther, !item);
    show(_TransformTabItem, item);
    show(_TransformTabItemsActive, item);
    show(_TransformTabItemsDeActive, !item);
    show(_TransformTabOtherDeActive, item);
    show(_TransformTabOtherActive, !item);
    _IsShopItemEnable = item;
    _IsShopOtherEnable = !item;
}

void UIShopManager::EnableTabItem() {
    ShowTab(true);
}

void UIShopManager::EnableTabOther() {
    ShowTab(false);
}

void UIShopManager::RefreshLanguage() {
    PanelWidgets::SetText(_LabelShop, ApplicationLanguage::Text_label_shop);
    PanelWidgets::SetText(_LabelItem, ApplicationLanguage::Text_label_item);
    PanelWidgets::SetText(_LabelOther, ApplicationLanguage::Text_label_other);
    for (UIItemView* view : ShownItemViews()) {
        view->RefreshLanguage();
    }
    for (UIOtherView* view : ShownOtherViews()) {
        view->RefreshLanguage();
    }
}

// ---- Car rows ----------------------------------------------------------------------------

void UIShopManager::ReadSellingBand() {
    if (!_ItemNodeGroupData) {
        return;
    }
    // Two level limits follow from the best unlocked car's BuyFromLevel. With BuyFromLevel 5 they
    // are 6 and 8: levels up to 5 sell at their normal price, 6 and 7 sell for diamonds, and 8 and
    // above cannot be bought. Without a record for the unlocked level the former limits stay.
    const ItemNodeData* best =
        _ItemNodeGroupData->GetDataItemWithLevel(PlayerData::LastLevelUnlocked);
    if (best) {
        _MinLevelDiamonds = best->BuyFromLevel + 1;
        _MinLevelSeeDetails = best->BuyFromLevel + 3;
    }
}

void UIShopManager::BindItem(int index, UIItemView& view) {
    const ItemNodeData* data =
        _ItemNodeGroupData ? _ItemNodeGroupData->GetDataWithIndex(index) : nullptr;
    if (!data) {
        return;
    }
    const int level = data->Level;
    // The level goes in first, because ApplyPrice looks the car up by view.GetLevel().
    view.SetLevel(level);
    const ItemShopProperty detail =
        _ItemShopDetail ? _ItemShopDetail->GetItem(level) : ItemShopProperty{};
    view.SetEarning(detail.Earning).SetTiming(detail.Speed).SetName(detail.Name);
    view.SetIconItem(_ItemNodeImage ? _ItemNodeImage->GetSpriteWithLevel(level) : std::string());
    ApplyPrice(view);
}

// Sets price, currency and buy state together, so a reused row does not mix one car's price with
// another's currency. Levels above the diamond band show their normal price but cannot be bought.
void UIShopManager::ApplyPrice(UIItemView& view) {
    const ItemNodeData* data =
        _ItemNodeGroupData ? _ItemNodeGroupData->GetDataItemWithLevel(view.GetLevel()) : nullptr;
    if (!data) {
        return;
    }
    const int level = data->Level;
    bool canBuy = false;
    if (level >= _MinLevelDiamonds && level < _MinLevelSeeDetails) {
        // A level without its diamond price is not for sale: a price of −1 would be paid
        // back to the player.
        const int price = _ItemDiamondPrices ? _ItemDiamondPrices->GetPrice(level) : -1;
        // Diamond prices are plain numbers: unit, coefficient and discount are all passed as 0, so
        // the discount ability does not lower them.
        view.SetPrices(static_cast<double>(price), 0, 0.0f, 0.0f);
        view.SetCurrency(CurrencyEnums::CurrencyId::Diamonds);
        canBuy = price >= 1;
    } else {
        view.SetPrices(static_cast<double>(data->Prices), data->PricesUnit, data->PricesCoefficient,
                       _DiscountPercent);
        view.SetCurrency(data->CurrencyId);
        canBuy = level < _MinLevelDiamonds;
    }
    // The two flags are independent: with LastLevelUnlocked 8 and BuyFromLevel 4 the band is 5 and
    // 6, so level 7 is unlocked and still not for sale.
    view.UpdateUI(level <= PlayerData::LastLevelUnlocked, canBuy);
}

void UIShopManager::RefreshItemView() {
    // A newly unlocked level can move the band, so it is read again before the rows are bound with
    // it.
    ReadSellingBand();
    if (UIScrollList* list = _RectContentViewItem.get()) {
        list->Refresh();
    }
}

// Lighter than RefreshItemView: no record is read and no price is set here, which suits a call
// from Update on each frame.
void UIShopManager::RefreshInteractItemView() {
    for (UIItemView* view : ShownItemViews()) {
        view->RefreshInteract();
    }
}

// ---- Equipment rows ----------------------------------------------------------------------

void UIShopManager::BindOther(int index, UIOtherView& view) {
    const EquipmentData* data =
        _EquipmentGroupData ? _EquipmentGroupData->GetDataWithIndex(index) : nullptr;
    if (!data) {
        return;
    }
    view.SetLevel(data->Level);
    view.SetIconItem(_EquipmentImage
                         ? _EquipmentImage->GetSpriteWithAbility(data->AbilityId, data->Level)
                         : std::string());
    view.SetCurrency(data->CurrencyId);
    view.SetName(data->Name);
    view.SetPrices(data->Price, data->PriceUnit);
    view.SetAbility(data->AbilityId);
    view.SetPercentAbility(data->Value);
    // Must come last: it asks about the ability and level just set and works out the price, icon
    // and description from the other values.
    view.UpdateView();
}

// The records stay the same, so the rows need no new binding; UpdateView asks again whether each
// level is owned, for sale and affordable.
void UIShopManager::RefreshOtherView() {
    for (UIOtherView* view : ShownOtherViews()) {
        view->UpdateView();
    }
}

// ---- Queries -----------------------------------------------------------------------------

std::vector<UIItemView*> UIShopManager::ShownItemViews() const {
    // Collects the rows in use with the index of the item each one shows, then sorts by that
    // index, because pool rows may show items out of order. If pool rows 0, 1, 2 show items 6, 4,
    // 5, the views come back as 1, 2, 0. A negative index marks a row that shows nothing, and
    // without a list the result is empty.
    std::vector<std::pair<int, UIItemView*>> shown;
    if (UIScrollList* list = _RectContentViewItem.get()) {
        for (int row = 0; row < static_cast<int>(_ItemViews.size()); ++row) {
            UIItemView* view = _ItemViews[static_cast<size_t>(row)].get();
            if (view && list->IndexOfRow(row) >= 0) {
                shown.emplace_back(list->IndexOfRow(row), view);
            }
        }
    }
    std::sort(shown.begin(), shown.end());
    std::vector<UIItemView*> out;
    for (const auto& entry : shown) {
        out.push_back(entry.second);
    }
    return out;
}

std::vector<UIOtherView*> UIShopManager::ShownOtherViews() const {
    // Works as in ShownItemViews, on the equipment pool; the pointer in the pair would decide only
    // between equal indices.
    std::vector<std::pair<int, UIOtherView*>> shown;
    if (UIScrollList* list = _RectContentViewOther.get()) {
        for (int row = 0; row < static_cast<int>(_OtherViews.size()); ++row) {
            UIOtherView* view = _OtherViews[static_cast<size_t>(row)].get();
            if (view && list->IndexOfRow(row) >= 0) {
                shown.emplace_back(list->IndexOfRow(row), view);
            }
        }
    }
    std::sort(shown.begin(), shown.end());
    std::vector<UIOtherView*> out;
    for (const auto& entry : shown) {
        out.push_back(entry.second);
    }
    return out;
}

// ---- The panel ---------------------------------------------------------------------------

UIShopManager* UIShopManager::Build(Transform& canvas) {
    Engine& engine = canvas.gameObject().engine();
    GameObject& root = engine.CreateObject("UIShopManager", &canvas);
    root.AddComponent<UIRect>()->SetStretch();
    auto* view = root.AddComponent<UIShopManager>();
    // The panel keeps addresses into these assets and does not copy them, so they must outlive it.
    const GameData& data = GameData::Assets();
    view->_ItemNodeGroupData = &data.itemNodeGroupData;
    view->_ItemNodeImage = &data.itemNodeImageDisplay;
    view->_ItemShopDetail = &data.itemShopDetail;
    view->_ItemDiamondPrices = &data.itemDiamondPrices;
    view->_CurrencyImage = &data.currencyImage;
    view->_EquipmentGroupData = &data.equipment.groupData;
    view->_EquipmentImage = &data.equipment.image;

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "Shop", kPanelSize);
    // Showing and hiding act on the hud and not on the root that carries this component, so Update
    // relies on _IsReady to know whether the shop is open.
    view->_TransformShop = &frame.hud;
    Transform& p = frame.panel.transform();
    PanelWidgets::AddImage(engine, p, "Shop.TitleBar", {0.5f, 0.955f}, {700, 130}, "panel-title");
    view->_LabelShop =
        &PanelWidgets::AddText(engine, p, "Shop.Title", {0.5f, 0.955f}, {640, 110}, 66);
    UIButton& close =
        AddButton(engine, p, "UIShopManager.Close", {0.93f, 0.96f}, {110, 110}, "icon-close");
    close.AddListener([view] { view->Close(); });

    // The two tabs are 450 wide on a panel of 1000: centred on 265 and 735, they reach from 40 to
    // 490 and from 510 to 960.
    BuildTab(engine, p, "UIShopManager.EnableTabItem", 0.265f, view->_TransformTabItemsActive,
             view->_TransformTabItemsDeActive, view->_LabelItem)
        .AddListener([view] { view->EnableTabItem(); });
    BuildTab(engine, p, "UIShopManager.EnableTabOther", 0.735f, view->_TransformTabOtherActive,
             view->_TransformTabOtherDeActive, view->_LabelOther)
        .AddListener([view] { view->EnableTabOther(); });

    GameObject* itemFrame = nullptr;
    GameObject* otherFrame = nullptr;
    UIScrollList& items = BuildList(engine, p, "Shop.TabItem", ItemListName, itemFrame,
                                    view->_Height, view->_Distance);
    UIScrollList& others = BuildList(engine, p, "Shop.TabOther", OtherListName, otherFrame,
                                     view->_Height, view->_Distance);
    view->_TransformTabItem = itemFrame;
    view->_TransformTabOther = otherFrame;
    view->_RectContentViewItem = &items;
    view->_RectContentViewOther = &others;
    // Each list gets _MaxItem rows however many records there are. A view is stored at the same
    // position as its row was added to the list, which the lookups by IndexOfRow in ShownItemViews
    // and ShownOtherViews depend on.
    for (int i = 0; i < view->_MaxItem; ++i) {
        view->_ItemViews.emplace_back(
            BuildItemRow(engine, items, view->_CurrencyImage).GetComponent<UIItemView>());
        view->_OtherViews.emplace_back(
            BuildOtherRow(engine, others, view->_CurrencyImage).GetComponent<UIOtherView>());
    }
    frame.hud.SetActive(false);
    return view;
}
