/*
 * Shows the speed-up stock and passes the player's choices to SpeedUpManager, which holds the
 * rules for granting and buying. It also relays two events, the running state and the time left,
 * to listeners such as the HUD corner. IsEnable decides only whether the panel's own bar and clock
 * are updated; listeners are told either way. Init fills in the diamond price, and EnableHub
 * refreshes the translated texts on each showing.
 */
#include "board/UISpeedUpManager.h"

#include <algorithm>

#include "app/ApplicationLanguage.h"
#include "art/ArtStyle.h"
#include "board/PanelWidgets.h"
#include "board/SpeedUpManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/GameConfig.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"

namespace {
const Color AmountColour = PanelWidgets::AmountColour();

// Replaces the first "{0}" with the number: 30 turns "Add another {0} seconds" into "Add another
// 30 seconds". A text without the placeholder comes back unchanged, so a translation may leave the
// number out.
std::string WithSeconds(const std::string& format, int seconds) {
    std::string text = format;
    const std::string number = std::to_string(seconds);
    const std::string::size_type at = text.find("{0}");
    if (at == std::string::npos) {
        return text;
    }
    // The 3 is the length of "{0}".
    return text.replace(at, 3, number);
}

GameObject& AddButton(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                      Vec2 size, const std::string& picture, std::function<void()> press) {
    GameObject& button = engine.CreateObject(name, &parent);
    button.AddComponent<UIRect>()->SetFixed(anchor, size);
    button.AddComponent<UIImage>()->texture = picture;
    button.AddComponent<UIButton>()->AddListener(std::move(press));
    return button;
}
}  // namespace

// The free caption and the description written here share their widgets with _LabelFree and
// _DescriptionAddSeconds, so RefreshLanguage replaces both. Calling this after EnableHub would
// bring the English words back. The diamond price is written nowhere else, so a changed price
// needs this call.
void UISpeedUpManager::Init() {
    PanelWidgets::SetText(_TextFree, "Free");
    PanelWidgets::SetText(_TextDiamonds, std::to_string(GameConfig::_DiamondBuySpeedUp));
    PanelWidgets::SetText(_TextDescription,
                          WithSeconds("Add another {0} seconds", GameConfig::TimeSpeedUp));
}

// Does not touch the bar or the clock. They keep their last values until UpdateTimeProcess runs,
// and it must run after this call, because it skips them while IsEnable is false.
void UISpeedUpManager::EnableHub() {
    if (GameObject* hud = _TransformSpeedUpHud.get()) {
        hud->SetActive(true);
    }
    IsEnable = true;
    RefreshLanguage();
}

// The listeners stay registered, so the HUD corner keeps counting while the panel is closed.
void UISpeedUpManager::DisableHub() {
    if (GameObject* hud = _TransformSpeedUpHud.get()) {
        hud->SetActive(false);
    }
    IsEnable = false;
}

void UISpeedUpManager::RefreshLanguage() {
    PanelWidgets::SetText(
        _DescriptionAddSeconds,
        WithSeconds(ApplicationLanguage::Text_description_add_seconds, GameConfig::TimeSpeedUp));
    PanelWidgets::SetText(_LabelFree, ApplicationLanguage::Text_label_free);
    PanelWidgets::SetText(_LabelSpeedUp, ApplicationLanguage::Text_label_speed_up);
    PanelWidgets::SetText(_DescriptionSpeedIn, ApplicationLanguage::Text_description_speed_in);
    PanelWidgets::SetText(_LabelWatchAds, ApplicationLanguage::Text_label_watch_ads);
}

void UISpeedUpManager::UpdateTimeProcess() {
    // Made before the check for the open panel because the listeners need the text even when the
    // panel is hidden.
    const std::string text = Helper::ConvertToTime(PlayerData::TotalTimeSpeedUp);
    if (IsEnable) {
        if (UIImage* bar = _ImageProcessTime.get()) {
            // The cast makes this a floating division: 50 out of a maximum of 200 fills 0.25 of
            // the bar, where a whole-number division would give 0.
            bar->SetFillAmount(static_cast<float>(PlayerData::TotalTimeSpeedUp) /
                               GameConfig::MaxTimeSpeedUp);
        }
        PanelWidgets::SetText(_TextProcessTime, text);
    }
    // A listener may remove itself while it is told: walk a copy.
    const std::vector<TimeCallback> listeners = HandleStateSpeedUpTime;
    // The copy shares ownership of the callbacks, so one that is removed during the walk stays
    // alive and is still called in this round. One that is added during the walk waits for the
    // next.
    for (const TimeCallback& listener : listeners) {
        // Checks the handle and then the function inside it, since calling an empty std::function
        // throws.
        if (listener && *listener) {
            (*listener)(text);
        }
    }
}

// Only tells the listeners that a speed-up runs; the panel itself does not change, and the time is
// sent separately by UpdateTimeProcess.
void UISpeedUpManager::EnableTimeProcess() {
    RaiseHub(true);
}

void UISpeedUpManager::DisableTimeProcess() {
    RaiseHub(false);
}

// Walks a copy for the same reason as UpdateTimeProcess: a listener that unregisters here would
// otherwise change the vector under the loop.
void UISpeedUpManager::RaiseHub(bool running) {
    const std::vector<HubCallback> listeners = HandleStateSpeedUpHub;
    for (const HubCallback& listener : listeners) {
        if (listener && *listener) {
            (*listener)(running);
        }
    }
}

// Closing is the manager's business, so that its own state and the panel stay in step. The panel
// hides itself directly only when there is no manager.
void UISpeedUpManager::Close() {
    if (SpeedUpManager* manager = SpeedUpManager::Instance()) {
        manager->DisableHud();
        return;
    }
    DisableHub();
}

// Grants nothing itself. The bar and the clock change only when UpdateTimeProcess is called
// afterwards.
void UISpeedUpManager::FreeSpeedUp() {
    if (SpeedUpManager* manager = SpeedUpManager::Instance()) {
        manager->FreeSpeedUp();
    }
}

void UISpeedUpManager::BuySpeedUpDiamonds() {
    if (SpeedUpManager* manager = SpeedUpManager::Instance()) {
        manager->BuySpeedUpDiamonds();
    }
}

// Builds the parts under a root that stays active and carries the view; only the frame's hud is
// switched on and off. This keeps the component enabled while the panel is hidden.
UISpeedUpManager* UISpeedUpManager::Build(Transform& canvas) {
    Engine& engine = canvas.gameObject().engine();
    GameObject& root = engine.CreateObject("UISpeedUpManager", &canvas);
    root.AddComponent<UIRect>()->SetStretch();
    auto* view = root.AddComponent<UISpeedUpManager>();

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "SpeedUp", Vec2{920, 1080});
    GameObject& hud = frame.hud;
    GameObject& panel = frame.panel;
    Transform& p = panel.transform();
    view->_TransformSpeedUpHud = &hud;

    PanelWidgets::AddImage(engine, p, "SpeedUp.TitleBar", {0.5f, 0.93f}, {700, 130}, "panel-title");
    view->_LabelSpeedUp =
        &PanelWidgets::AddText(engine, p, "SpeedUp.Title", {0.5f, 0.93f}, {640, 110}, 66);
    PanelWidgets::AddImage(engine, p, "SpeedUp.Icon", {0.5f, 0.76f}, {200, 200}, "icon-speedup");
    view->_DescriptionSpeedIn = &PanelWidgets::AddText(engine, p, "SpeedUp.SpeedIn", {0.5f, 0.61f},
                                                       {800, 70}, 44, ArtStyle::Ink());

    PanelWidgets::AddImage(engine, p, "SpeedUp.BarBack", {0.5f, 0.53f}, {760, 64}, "bar-bg");
    // The fill is 16 smaller than its back in both directions and shares its centre, which leaves
    // an even border of 8 on every side.
    UIImage& fill =
        PanelWidgets::AddImage(engine, p, "SpeedUp.BarFill", {0.5f, 0.53f}, {744, 48}, "bar-fill");
    // The picture is cut off horizontally by fillAmount, which starts empty and is later set by
    // UpdateTimeProcess.
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    view->_ImageProcessTime = &fill;
    view->_TextProcessTime =
        &PanelWidgets::AddText(engine, p, "SpeedUp.Time", {0.5f, 0.53f}, {300, 56}, 42);

    UIText& addSeconds = PanelWidgets::AddText(engine, p, "SpeedUp.AddSeconds", {0.5f, 0.43f},
                                               {800, 70}, 44, AmountColour);
    // One widget serves two references: Init writes it through the first and RefreshLanguage
    // through the second. Whoever splits them must place both, or the two lines will overlap.
    view->_TextDescription = &addSeconds;
    view->_DescriptionAddSeconds = &addSeconds;

    GameObject& free = AddButton(engine, p, "UISpeedUpManager.FreeSpeedUp", {0.28f, 0.24f},
                                 {380, 200}, "button-green", [view] { view->FreeSpeedUp(); });
    Transform& f = free.transform();
    UIText& freeLabel =
        PanelWidgets::AddText(engine, f, "SpeedUp.Free", {0.5f, 0.68f}, {340, 80}, 54);
    // Shared in the same way, so the caption is whatever Init or RefreshLanguage wrote last.
    view->_TextFree = &freeLabel;
    view->_LabelFree = &freeLabel;
    PanelWidgets::AddImage(engine, f, "SpeedUp.AdIcon", {0.2f, 0.28f}, {64, 64}, "icon-ad");
    view->_LabelWatchAds =
        &PanelWidgets::AddText(engine, f, "SpeedUp.WatchAds", {0.6f, 0.28f}, {230, 60}, 36);

    GameObject& buy = AddButton(engine, p, "UISpeedUpManager.BuySpeedUpDiamonds", {0.72f, 0.24f},
                                {380, 200}, "button-blue", [view] { view->BuySpeedUpDiamonds(); });
    Transform& b = buy.transform();
    PanelWidgets::AddImage(engine, b, "SpeedUp.DiamondIcon", {0.32f, 0.5f}, {96, 96},
                           "icon-diamond");
    view->_TextDiamonds =
        &PanelWidgets::AddText(engine, b, "SpeedUp.Diamonds", {0.65f, 0.5f}, {160, 90}, 64);

    AddButton(engine, p, "UISpeedUpManager.Close", {0.93f, 0.95f}, {110, 110}, "icon-close",
              [view] { view->Close(); });
    hud.SetActive(false);
    return view;
}
