/*
 * Shows the offline profit offer and passes the player's answer back to OfflineManager. Build
 * makes the hidden panel once. EnableHud then shows it and refreshes the captions, which also
 * rewrites the account of the amount from the figures OfflineManager holds for the offer. The
 * amount itself and the state of the doubling button are pushed in through UpdateTextRevenue,
 * EnableWatchAds and DisableWatchAds. Both buttons call OfflineManager, and nothing here works out
 * or pays a profit. The widgets are held as references that are checked before use, so a panel
 * without some of them still works.
 */
#include "board/UIOfflineManager.h"

#include <cmath>
#include <limits>

#include "app/ApplicationLanguage.h"
#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "art/ArtStyle.h"
#include "board/OfflineManager.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameData.h"
#include "foundation/NumberText.h"
#include "foundation/OfflineData.h"
#include "foundation/TextFormat.h"

namespace {
const Color AmountColour = PanelWidgets::AmountColour();

constexpr float DimmedAlpha = 0.5f;

// Puts the rect, the picture and the press listener on one object and returns it. There is no
// caption: the caller adds texts and icons as children of the returned object.
GameObject& AddButton(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                      Vec2 size, const std::string& picture, std::function<void()> press) {
    GameObject& button = engine.CreateObject(name, &parent);
    button.AddComponent<UIRect>()->SetFixed(anchor, size);
    button.AddComponent<UIImage>()->texture = picture;
    button.AddComponent<UIButton>()->AddListener(std::move(press));
    return button;
}

// Finds the board position that lies under the middle of a widget, so that board objects can fly
// to or from it. A null widget, a missing main camera or a widget without a UIRect gives the world
// origin, which a caller cannot tell from a real position.
Vec3 WorldOf(const GameObject* widget) {
    if (!widget) {
        return Vec3::Zero();
    }
    Camera* camera = Camera::main(widget->engine());
    auto* rect = widget->GetComponent<UIRect>();
    if (!camera || !rect) {
        return Vec3::Zero();
    }
    const Vec2 centre = rect->ScreenRect().Center();
    // The third value is the depth from the camera to the plane z = 0: a camera at z = -10 passes
    // 10. Without it the point would not land on the plane where the result is placed.
    const Vec3 world =
        camera->ScreenToWorldPoint({centre.x, centre.y, -camera->transform().position().z});
    return {world.x, world.y, 0.0f};
}
}  // namespace

// The texts are rewritten on each showing, since the language and the offer can change while the
// panel is hidden. The refresh covers the report too, so a caller need not ask for it separately.
void UIOfflineManager::EnableHud() {
    if (GameObject* hud = _TransformBonusHud.get()) {
        hud->SetActive(true);
    }
    RefreshLanguage();
}

// Ends with the report because its sentences come from the language table as well; changing only
// the four captions would leave the panel in two languages.
void UIOfflineManager::RefreshLanguage() {
    PanelWidgets::SetText(_LabelOfflineEarning, ApplicationLanguage::Text_label_offline_earning);
    PanelWidgets::SetText(_LabelEarned, ApplicationLanguage::Text_description_you_earned);
    PanelWidgets::SetText(_LabelGetDoubleReward, ApplicationLanguage::Text_label_get_double_reward);
    PanelWidgets::SetText(_LabelWatchAds, ApplicationLanguage::Text_label_watch_ads);
    RefreshReport();
}

// Cuts off the fraction and then splits the rest: 3725.9 becomes 3725, which is 1 hour, 2 minutes
// and 5 seconds, shown as "1:02:05". Hours are neither padded nor wrapped at a day, so 100 hours
// reads "100:00:00".
std::string UIOfflineManager::DurationText(double seconds) {
    // Zero, negative and not-a-number inputs all fail the comparison and show as "0:00:00".
    const long long whole = seconds > 0.0 ? static_cast<long long>(seconds) : 0;
    const long long minutes = whole / 60 % 60;
    const long long rest = whole % 60;
    return std::to_string(whole / 3600) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes) +
           (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

// Without an OfflineManager both texts keep what they last showed.
void UIOfflineManager::RefreshReport() {
    OfflineManager* offline = OfflineManager::Instance();
    if (!offline) {
        return;
    }
    PanelWidgets::SetText(_TextReport, ReportText(*offline));
    const std::string away = AwayText(offline->AwayReport());
    PanelWidgets::SetText(_TextAway, away);
    // Nothing else happened: the line is not there at all rather than an empty box.
    if (UIText* text = _TextAway.get()) {
        // Only the label's own object is switched. It has to be switched on again as well, because
        // an earlier refresh may have hidden it.
        text->gameObject().SetActive(!away.empty());
    }
}

// Builds three parts, each starting on a new line: the times, the percentage and the profit per
// second. It reads the offer and the table without changing either, so it can be repeated after a
// language change.
std::string UIOfflineManager::ReportText(const OfflineManager& offline) {
    // A table set on the manager wins over the one in the shared assets, and the three lookups
    // below must use the same one to agree with each other.
    const OfflineData& table =
        offline._OfflineData ? *offline._OfflineData : GameData::Assets().offlineData;
    const double away = offline.SecondsAwayAtOffer();
    const double paid = table.GetMaxSeconds(away);
    // The longest absence that pays is what the table pays for an endless one.
    const double cap = table.GetMaxSeconds(std::numeric_limits<double>::max());
    // The row is looked up by whole hours of the paid time, not of the full absence: 9000 paid
    // seconds are 2.5 hours and ask for hour 2. The table gives a fraction, so 0.15 becomes 15.
    const float percent = table.GetPercentProfit(static_cast<int>(paid / 3600.0)) * 100.0f;
    const double profitValue = offline.ProfitPerSecAtOffer();
    const int profitUnit = offline.ProfitUnitAtOffer();
    ApplicationManager* app = ApplicationManager::Instance();
    // The profit is a value with a separate unit, and both are needed to write it. Without an
    // ApplicationManager only the bare value is printed and the unit is left out.
    const std::string profit =
        app ? app->AppendFromUnit(profitValue, profitUnit, true) : NumberText::General(profitValue);
    std::string text =
        TextFormat::Format(ApplicationLanguage::Text_description_offline_time,
                           {DurationText(away), DurationText(paid), DurationText(cap)});
    text += '\n';
    // Rounded rather than cut, because a float product can fall just below the whole number:
    // 28.9999 must print as 29, not 28.
    text += TextFormat::Format(ApplicationLanguage::Text_description_offline_percent,
                               {std::to_string(static_cast<int>(std::lround(percent)))});
    text += '\n';
    text += TextFormat::Format(ApplicationLanguage::Text_description_offline_profit, {profit});
    return text;
}

// Collects one line for each thing that happened. An empty result means that nothing did, and
// RefreshReport relies on that to hide the label.
std::string UIOfflineManager::AwayText(const OfflineReport& report) {
    std::string text;
    auto addLine = [&text](const std::string& line) {
        // The break goes before a line and only when there is text already, so neither the first
        // nor the last line leaves an empty row, whichever of the three are present.
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    };
    if (report._SpinsRefilled > 0) {
        addLine(TextFormat::Format(ApplicationLanguage::Text_description_offline_spins,
                                   {std::to_string(report._SpinsRefilled)}));
    }
    if (report._BonusCarReady) {
        addLine(ApplicationLanguage::Text_description_offline_bonus_ready);
    }
    if (report._MultipliersEnded > 0) {
        addLine(TextFormat::Format(ApplicationLanguage::Text_description_offline_multipliers_ended,
                                   {std::to_string(report._MultipliersEnded)}));
    }
    return text;
}

// Only hides the panel. The collect button does not come here but goes to OfflineManager, which
// decides what collecting does.
void UIOfflineManager::Close() {
    if (GameObject* hud = _TransformBonusHud.get()) {
        hud->SetActive(false);
    }
}

void UIOfflineManager::UpdateTextRevenue(const std::string& text) {
    PanelWidgets::SetText(_TextRevenue, text);
}

// Sets the look and the flag together. The flag is what WatchAdsForX2 checks, so it is set even
// when there is no canvas group to brighten.
void UIOfflineManager::EnableWatchAds() {
    if (UICanvasGroup* group = _GroupWatchAds.get()) {
        group->alpha = 1.0f;
        group->interactable = true;
    }
    _IsWatchAds = true;
}

// The button stays visible at half strength, and the cleared flag also stops presses that reach
// WatchAdsForX2 without passing through the canvas group.
void UIOfflineManager::DisableWatchAds() {
    if (UICanvasGroup* group = _GroupWatchAds.get()) {
        group->alpha = DimmedAlpha;
        group->interactable = false;
    }
    _IsWatchAds = false;
}

Vec3 UIOfflineManager::GetPositionRewardIcon() const {
    return WorldOf(_IconReward.get());
}

Vec3 UIOfflineManager::GetPositionWatchAds() const {
    return WorldOf(_WatchAds.get());
}

// Does nothing, not even a sound, while doubling is off. The flag is not cleared here, so a second
// press is passed on too until DisableWatchAds is called.
void UIOfflineManager::WatchAdsForX2() {
    if (!_IsWatchAds) {
        return;
    }
    if (OfflineManager* manager = OfflineManager::Instance()) {
        manager->WatchAdsForRevenue();
    }
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
}

bool UIOfflineManager::IsShown() const {
    GameObject* hud = _TransformBonusHud.get();
    return hud && hud->activeSelf();
}

// The view sits on a root object that stays active, while showing and hiding switch only the
// frame's hud below it. Captions start without text and are filled by the first EnableHud.
UIOfflineManager* UIOfflineManager::Build(Transform& canvas) {
    Engine& engine = canvas.gameObject().engine();
    GameObject& root = engine.CreateObject("UIOfflineManager", &canvas);
    root.AddComponent<UIRect>()->SetStretch();
    auto* view = root.AddComponent<UIOfflineManager>();

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "Offline", Vec2{920, 1320});
    GameObject& hud = frame.hud;
    GameObject& panel = frame.panel;
    Transform& p = panel.transform();
    view->_TransformBonusHud = &hud;

    PanelWidgets::AddImage(engine, p, "Offline.TitleBar", {0.5f, 0.941f}, {720, 130},
                           "panel-title");
    view->_LabelOfflineEarning =
        &PanelWidgets::AddText(engine, p, "Offline.Title", {0.5f, 0.941f}, {660, 110}, 64);
    view->_LabelEarned = &PanelWidgets::AddText(engine, p, "Offline.Earned", {0.5f, 0.822f},
                                                {820, 80}, 44, ArtStyle::Ink());
    view->_IconReward =
        &PanelWidgets::AddImage(engine, p, "Offline.Coin", {0.15f, 0.729f}, {130, 130}, "icon-coin")
             .gameObject();
    view->_TextRevenue = &PanelWidgets::AddText(engine, p, "Offline.Revenue", {0.57f, 0.729f},
                                                {680, 120}, 88, AmountColour);
    view->_TextReport = &PanelWidgets::AddText(engine, p, "Offline.Report", {0.5f, 0.589f},
                                               {820, 230}, 40, ArtStyle::Ink());
    view->_TextAway = &PanelWidgets::AddText(engine, p, "Offline.Away", {0.5f, 0.436f}, {820, 140},
                                             36, ArtStyle::Ink());

    // The press handler keeps a plain pointer to the view, which sits on the root above this
    // button.
    GameObject& watch = AddButton(engine, p, "UIOfflineManager.WatchAdsForX2", {0.5f, 0.263f},
                                  {640, 190}, "button-orange", [view] { view->WatchAdsForX2(); });
    view->_WatchAds = &watch;
    view->_GroupWatchAds = watch.AddComponent<UICanvasGroup>();
    Transform& w = watch.transform();
    view->_LabelGetDoubleReward =
        &PanelWidgets::AddText(engine, w, "Offline.Double", {0.5f, 0.68f}, {580, 80}, 52);
    PanelWidgets::AddImage(engine, w, "Offline.AdIcon", {0.22f, 0.28f}, {64, 64}, "icon-ad");
    view->_LabelWatchAds =
        &PanelWidgets::AddText(engine, w, "Offline.WatchAds", {0.58f, 0.28f}, {380, 60}, 38);

    // The manager is looked up at the time of the press, so the button holds no pointer to it and
    // a press without one does nothing.
    GameObject& collect = AddButton(engine, p, "OfflineManager.DisableOfflineManager",
                                    {0.5f, 0.102f}, {460, 150}, "button-green", [] {
                                        if (OfflineManager* manager = OfflineManager::Instance()) {
                                            manager->DisableOfflineManager();
                                        }
                                    });
    PanelWidgets::AddImage(engine, collect.transform(), "Offline.CollectIcon", {0.5f, 0.5f},
                           {96, 96}, "icon-check");
    // Hidden last, once the view's references are filled in, so the panel waits for EnableHud.
    hud.SetActive(false);
    return view;
}
