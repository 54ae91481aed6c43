/*
 * Builds the bonus panel, fills in the reward it is given and passes its buttons' presses to
 * BonusManager. Build returns a view whose panel is hidden; ShowReward sets the picture and
 * amount, and EnableHud makes the panel visible. The two are separate calls, so opening the panel
 * does not refresh the reward. The view listens for language changes from Start until OnDestroy,
 * whether or not the panel is open.
 */
#include "meta/UIBonusManager.h"

#include "app/ApplicationLanguage.h"
#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "art/ArtStyle.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/Helper.h"
#include "meta/BonusManager.h"

namespace {
// Rect, picture and button share one object. The press handler is moved into the button, so
// whatever it captures must stay valid as long as the button can be pressed.
GameObject& AddButton(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                      Vec2 size, const std::string& picture, std::function<void()> press) {
    GameObject& button = engine.CreateObject(name, &parent);
    button.AddComponent<UIRect>()->SetFixed(anchor, size);
    button.AddComponent<UIImage>()->texture = picture;
    button.AddComponent<UIButton>()->AddListener(std::move(press));
    return button;
}
}  // namespace

void UIBonusManager::Start() {
    // The callback captures this view, which is why OnDestroy has to stop the listener: a language
    // change after that would reach a destroyed object.
    _Language.Listen([this] { RefreshLanguage(); });
    RefreshLanguage();
}

void UIBonusManager::OnDestroy() {
    _Language.Stop();
}

void UIBonusManager::EnableHud() {
    if (GameObject* hud = _TransformBonusHud.get()) {
        hud->SetActive(true);
    }
    RefreshLanguage();
}

void UIBonusManager::DisableHud() {
    if (GameObject* hud = _TransformBonusHud.get()) {
        hud->SetActive(false);
    }
}

bool UIBonusManager::IsShown() const {
    // Reads the panel's own flag, so a hidden parent is not noticed; a missing panel counts as not
    // shown.
    const GameObject* hud = _TransformBonusHud.get();
    return hud && hud->activeSelf();
}

void UIBonusManager::RefreshLanguage() {
    PanelWidgets::SetText(_LabelBonusReward, ApplicationLanguage::Text_label_bonus_reward);
    PanelWidgets::SetText(_LabelFree, ApplicationLanguage::Text_label_free);
    PanelWidgets::SetText(_LabelWatchAds, ApplicationLanguage::Text_label_watch_ads);
}

void UIBonusManager::ShowReward(BonusEnums::BonusId id, const std::string& icon, int quantity) {
    if (UIImage* image = _IconReward.get()) {
        image->texture = icon;
        // An empty name switches the image off instead of leaving a blank picture; the next reward
        // with an icon switches it on again.
        image->SetEnabled(!icon.empty());
    }
    PanelWidgets::SetText(_TextQuantity, QuantityText(id, quantity));
}

// The meaning of the number depends on the id: a duration for x5 coins, a count for the others. A
// quantity of 3 gives "x3" for boxes and "+3" for diamonds.
std::string UIBonusManager::QuantityText(BonusEnums::BonusId id, int quantity) {
    switch (id) {
        case BonusEnums::BonusId::X5RewardCoins:
            return Helper::ConvertToTime(quantity);
        case BonusEnums::BonusId::RandomBox:
            return "x" + std::to_string(quantity);
        case BonusEnums::BonusId::FreeDiamonds:
            return "+" + std::to_string(quantity);
        // With no default label, a compiler that checks switches can point out an id added later;
        // until it is handled, it gives empty text, as None does.
        case BonusEnums::BonusId::None:
            break;
    }
    return "";
}

void UIBonusManager::WatchAdsForReward() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    if (BonusManager* manager = BonusManager::Instance()) {
        manager->WatchAdsForReward();
    }
}

UIBonusManager* UIBonusManager::Build(Transform& canvas) {
    Engine& engine = canvas.gameObject().engine();
    // This root stays active and only the frame's hud is switched, so the view keeps running and
    // listening while the panel is closed.
    GameObject& root = engine.CreateObject("UIBonusManager", &canvas);
    root.AddComponent<UIRect>()->SetStretch();
    auto* view = root.AddComponent<UIBonusManager>();

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "Bonus", Vec2{920, 1080});
    view->_TransformBonusHud = &frame.hud;
    Transform& p = frame.panel.transform();

    PanelWidgets::AddImage(engine, p, "Bonus.TitleBar", {0.5f, 0.93f}, {700, 130}, "panel-title");
    view->_LabelBonusReward =
        &PanelWidgets::AddText(engine, p, "Bonus.Title", {0.5f, 0.93f}, {640, 110}, 66);
    PanelWidgets::AddImage(engine, p, "Bonus.Glow", {0.5f, 0.64f}, {460, 460}, "shine");
    view->_IconReward =
        &PanelWidgets::AddImage(engine, p, "Bonus.Icon", {0.5f, 0.64f}, {300, 300}, "");
    view->_TextQuantity = &PanelWidgets::AddText(engine, p, "Bonus.Quantity", {0.5f, 0.42f},
                                                 {600, 100}, 80, PanelWidgets::AmountColour());

    // The handler holds a plain pointer to the view, which works because the button sits beneath
    // the object that carries the view.
    GameObject& watch =
        AddButton(engine, p, "UIBonusManager.WatchAdsForReward", {0.5f, 0.2f}, {560, 210},
                  "button-green", [view] { view->WatchAdsForReward(); });
    Transform& w = watch.transform();
    view->_LabelFree =
        &PanelWidgets::AddText(engine, w, "Bonus.Free", {0.5f, 0.68f}, {500, 84}, 60);
    PanelWidgets::AddImage(engine, w, "Bonus.AdIcon", {0.16f, 0.28f}, {70, 70}, "icon-ad");
    view->_LabelWatchAds =
        &PanelWidgets::AddText(engine, w, "Bonus.WatchAds", {0.58f, 0.28f}, {380, 64}, 40);

    // Looks the manager up at the moment of the press and leaves the closing to it; without a
    // manager the press does nothing.
    AddButton(engine, p, "BonusManager.DisableBonusManager", {0.93f, 0.95f}, {110, 110},
              "icon-close", [] {
                  if (BonusManager* manager = BonusManager::Instance()) {
                      manager->DisableBonusManager();
                  }
              });
    frame.hud.SetActive(false);
    return view;
}
