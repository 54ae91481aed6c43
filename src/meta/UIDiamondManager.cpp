/*
 * Builds the diamond shop panel in code and keeps its free row, lock and countdown in step with
 * the cool-down. Build creates the widgets once, stores weak references to them in the view and
 * leaves the panel hidden. Init then sets the waiting state from DiamondManager, and UpdateTime
 * changes it as the wait starts or ends. The countdown's active flag doubles as the record of the
 * state last applied, so the lock and the countdown have to change together.
 */
#include "meta/UIDiamondManager.h"

#include <functional>

#include "app/ApplicationLanguage.h"
#include "art/ArtStyle.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/DiamondData.h"
#include "meta/DiamondItemView.h"
#include "meta/DiamondManager.h"
#include "services/ReziAdManager.h"

namespace {
GameObject& AddButton(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                      Vec2 size, const std::string& picture, std::function<void()> press) {
    GameObject& button = engine.CreateObject(name, &parent);
    button.AddComponent<UIRect>()->SetFixed(anchor, size);
    button.AddComponent<UIImage>()->texture = picture;
    button.AddComponent<UIButton>()->AddListener(std::move(press));
    return button;
}

// The free row: a pile of diamonds with their number on the left, the green button that
// plays the advertisement on the right, and over the button the lock with the countdown.
DiamondItemView& BuildFreeRow(Engine& engine, Transform& panel, UIDiamondManager& view) {
    // Builds the row from the outside in, since each child needs its parent's transform. It fills
    // the references of the row's own view and also one of the panel's, the countdown, which is
    // why it takes `view`.
    GameObject& row = engine.CreateObject("DiamondShop.FreeRow", &panel);
    row.AddComponent<UIRect>()->SetFixed({0.5f, 0.55f}, {820, 300});
    row.AddComponent<UIImage>()->texture = "list-row";
    auto* item = row.AddComponent<DiamondItemView>();
    item->_Property = DiamondData::Assets().FreeRow();
    Transform& r = row.transform();

    PanelWidgets::AddImage(engine, r, "DiamondShop.FreeRow.Icon", {0.17f, 0.58f}, {170, 170},
                           "icon-diamond");
    item->_TextValue =
        &PanelWidgets::AddText(engine, r, "DiamondShop.FreeRow.Value", {0.17f, 0.18f}, {240, 80},
                               60, PanelWidgets::AmountColour());

    GameObject& sale = engine.CreateObject("DiamondShop.FreeRow.Sale", &r);
    sale.AddComponent<UIRect>()->SetFixed({0.17f, 0.93f}, {260, 64});
    sale.AddComponent<UIImage>()->texture = "button-red";
    item->_TransformSale = &sale;
    item->_TextSalePercents = &PanelWidgets::AddText(
        engine, sale.transform(), "DiamondShop.FreeRow.SaleText", {0.5f, 0.5f}, {240, 56}, 36);

    // The listener holds a Ref instead of the raw pointer, so a press that arrives after the row
    // is destroyed finds null and does nothing.
    Ref<DiamondItemView> self(item);
    GameObject& buy = AddButton(engine, r, "DiamondItemView.DoBuy", {0.67f, 0.5f}, {440, 210},
                                "button-green", [self] {
                                    if (DiamondItemView* live = self.get()) {
                                        live->DoBuy();
                                    }
                                });
    item->_Button = buy.GetComponent<UIButton>();
    Transform& b = buy.transform();
    PanelWidgets::AddImage(engine, b, "DiamondShop.FreeRow.AdIcon", {0.17f, 0.5f}, {96, 96},
                           "icon-ad");
    item->_TextPrices = &PanelWidgets::AddText(engine, b, "DiamondShop.FreeRow.Price", {0.6f, 0.5f},
                                               {300, 110}, 64);

    // Over the button while the row waits: it dims the button and shows the time left.
    GameObject& lock = engine.CreateObject("DiamondShop.FreeRow.Lock", &b);
    // Stretched over its parent, the buy button, and created after the button's icon and price so
    // that it lies over both.
    lock.AddComponent<UIRect>()->SetStretch();
    auto* shade = lock.AddComponent<UIImage>();
    shade->texture = "button-grey";
    // The shade must not catch the pointer: it covers the whole button, and as a raycast target it
    // would take the presses meant for the button below.
    shade->raycastTarget = false;
    PanelWidgets::AddImage(engine, lock.transform(), "DiamondShop.FreeRow.LockIcon", {0.2f, 0.5f},
                           {100, 100}, "icon-lock");
    // The countdown is a child of the lock, so it can be seen only while the lock is active too,
    // whatever its own flag says.
    view._TextNextTimeViewFree = &PanelWidgets::AddText(
        engine, lock.transform(), "DiamondShop.FreeRow.Countdown", {0.62f, 0.5f}, {270, 110}, 72);
    item->_TransformLock = &lock;
    return *item;
}
}  // namespace

void UIDiamondManager::Init() {
    DiamondItemView* row = _ItemViewFree.get();
    if (!row) {
        return;
    }
    row->Init();
    // Exactly 0 seconds left counts as over: the row unlocks and the countdown hides.
    const bool waiting = DiamondManager::RemainingSeconds() > 0;
    row->SetStateUnLock(!waiting);
    if (UIText* countdown = _TextNextTimeViewFree.get()) {
        // Set along with the lock because UpdateTime compares only this flag. If the two disagreed
        // here, UpdateTime would see no change and leave the lock as it was.
        countdown->gameObject().SetActive(waiting);
    }
}

void UIDiamondManager::EnableHud() {
    if (GameObject* hud = _TransformHud.get()) {
        hud->SetActive(true);
    }
    // The texts are written again on each opening, so a language changed while the panel was
    // hidden shows at once.
    RefreshLanguage();
}

void UIDiamondManager::DisableHud() {
    if (GameObject* hud = _TransformHud.get()) {
        hud->SetActive(false);
    }
    if (ReziAdManager* ads = ReziAdManager::instance()) {
        ads->ShowInterstitialAd();
    }
}

void UIDiamondManager::UpdateTime(bool state, const std::string& time) {
    UIText* countdown = _TextNextTimeViewFree.get();
    // The row is touched only when the state flips. Calls that repeat the same state, as a ticking
    // countdown makes, just rewrite the text below.
    if (countdown && countdown->gameObject().activeSelf() != state) {
        countdown->gameObject().SetActive(state);
        if (DiamondItemView* row = _ItemViewFree.get()) {
            row->SetStateUnLock(!state);
        }
    }
    PanelWidgets::SetText(_TextNextTimeViewFree, time);
}

void UIDiamondManager::RefreshLanguage() {
    PanelWidgets::SetText(_LabelDiamondShop, ApplicationLanguage::Text_label_diamond_shop);
    PanelWidgets::SetText(_LabelWatchAds, ApplicationLanguage::Text_label_watch_ads);
    if (DiamondItemView* row = _ItemViewFree.get()) {
        // The row writes its own captions in Init, so running it again is what translates them.
        // The lock and the countdown are not set from here.
        row->Init();
    }
}

void UIDiamondManager::Close() {
    if (DiamondManager* manager = DiamondManager::Instance()) {
        manager->DisableHud();
        return;
    }
    // Without a manager the view hides itself, so the close button still works.
    DisableHud();
}

bool UIDiamondManager::IsShown() const {
    GameObject* hud = _TransformHud.get();
    return hud && hud->activeSelf();
}

// Reads the countdown's own flag, not its visibility on screen: it can be true while the panel is
// closed.
bool UIDiamondManager::IsCountdownShown() const {
    UIText* countdown = _TextNextTimeViewFree.get();
    return countdown && countdown->gameObject().activeSelf();
}

std::string UIDiamondManager::CountdownText() const {
    UIText* countdown = _TextNextTimeViewFree.get();
    return countdown ? countdown->text : std::string();
}

UIDiamondManager* UIDiamondManager::Build(Transform& canvas) {
    Engine& engine = canvas.gameObject().engine();
    GameObject& root = engine.CreateObject("UIDiamondManager", &canvas);
    root.AddComponent<UIRect>()->SetStretch();
    auto* view = root.AddComponent<UIDiamondManager>();

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "DiamondShop", Vec2{920, 760});
    // The reference goes to the frame's hud object, not to `root`. Hiding the panel therefore
    // leaves the object that carries this component active.
    view->_TransformHud = &frame.hud;
    Transform& p = frame.panel.transform();

    PanelWidgets::AddImage(engine, p, "DiamondShop.TitleBar", {0.5f, 0.9f}, {700, 130},
                           "panel-title");
    view->_LabelDiamondShop =
        &PanelWidgets::AddText(engine, p, "DiamondShop.Title", {0.5f, 0.9f}, {600, 110}, 66);
    view->_ItemViewFree = &BuildFreeRow(engine, p, *view);
    view->_LabelWatchAds = &PanelWidgets::AddText(engine, p, "DiamondShop.WatchAds", {0.5f, 0.2f},
                                                  {800, 70}, 44, ArtStyle::Ink());
    Ref<UIDiamondManager> self(view);
    AddButton(engine, p, "UIDiamondManager.Close", {0.93f, 0.93f}, {110, 110}, "icon-close",
              [self] {
                  if (UIDiamondManager* live = self.get()) {
                      live->Close();
                  }
              });
    // Hidden last, once everything is built. Build does not call Init, so the row's captions and
    // lock state are still to be set by the caller.
    frame.hud.SetActive(false);
    return view;
}
