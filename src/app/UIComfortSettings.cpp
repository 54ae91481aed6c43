/*
 * Builds the comfort panel in code and keeps its widgets in step with ComfortOptions, which holds
 * the settings; the view stores no copy of them. A press plays the tap sound, changes the option,
 * then redraws the widgets from the stored values. Opening and closing go through EnableHud and
 * DisableHud, which also register the dialog and cover the board, so the two have to stay paired.
 */
#include "app/UIComfortSettings.h"

#include "app/ApplicationLanguage.h"
#include "app/ComfortSettings.h"
#include "app/SoundManagerExtension.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "foundation/ComfortOptions.h"
#include "meta/BoardCover.h"

namespace {
const Color kInk = Color::FromHex(0x22313F);
constexpr Vec2 kPanelSize{900, 1180};
// PlaceKnob derives the knob's travel from this size, so a change here moves both end positions as
// well.
constexpr Vec2 kTrackSize{220.0f, 110.0f};
// The amount the notation button writes in the chosen notation: 123.456 × 1000^5.
constexpr double kSampleValue = 123.456;
constexpr int kSampleUnit = 5;

GameObject& AddButton(Engine& engine, Transform& parent, const std::string& name,
                      const std::string& picture, Vec2 anchor, Vec2 size,
                      std::function<void()> press) {
    GameObject& button = engine.CreateObject(name, &parent);
    button.AddComponent<UIRect>()->SetFixed(anchor, size);
    button.AddComponent<UIImage>()->texture = picture;
    button.AddComponent<UIButton>()->AddListener(std::move(press));
    return button;
}

// The left edge is pinned 70 in from the panel's left side, and y counts from the panel's
// mid-height, the same measure AddSwitch takes, so a label and a switch given one y share a row.
UIText& AddLabel(Engine& engine, Transform& panel, const std::string& name, float y) {
    GameObject& object = engine.CreateObject(name, &panel);
    object.AddComponent<UIRect>()->SetFixed({0.0f, 0.5f}, {500, 110}, {70, y}, {0.0f, 0.5f});
    auto* text = object.AddComponent<UIText>();
    text->fontSize = 56;
    text->maxSize = 56;
    text->bestFit = true;
    text->bold = true;
    text->alignment = TextAnchor::MiddleLeft;
    text->color = kInk;
    return *text;
}

// A switch on the right of a row: the track is the button, the knob sits at its "on" or
// "off" end.
UIImage& AddSwitch(Engine& engine, Transform& panel, const std::string& name, float y,
                   std::function<void()> press) {
    GameObject& track = engine.CreateObject(name, &panel);
    track.AddComponent<UIRect>()->SetFixed({1.0f, 0.5f}, kTrackSize, {-70, y}, {1.0f, 0.5f});
    auto* background = track.AddComponent<UIImage>();
    track.AddComponent<UIButton>()->AddListener(std::move(press));
    return *background;
}

// The knob is taken to be the track's first child, so nothing else may be added to the track
// before it. Its centre moves half of width minus height: (220 - 110) * 0.5 = 55, giving x = 55
// for on and -55 for off. A null track, or one without children, is left alone.
void PlaceKnob(UIImage* track, bool on) {
    if (!track) {
        return;
    }
    GameObject* knob = track->transform().childCount() > 0
                           ? &track->transform().GetChild(0)->gameObject()
                           : nullptr;
    if (knob) {
        const float x = (on ? 1.0f : -1.0f) * (kTrackSize.x - kTrackSize.y) * 0.5f;
        Vec3 at = knob->transform().localPosition();
        knob->transform().SetLocalPosition({x, at.y, at.z});
    }
}

void AddKnob(Engine& engine, UIImage& track, const std::string& name) {
    GameObject& knob = engine.CreateObject(name, &track.transform());
    knob.AddComponent<UIRect>()->SetFixed({0.5f, 0.5f}, {100, 100});
    auto* image = knob.AddComponent<UIImage>();
    image->texture = "switch-knob";
    // The knob lies on top of the track; letting presses pass through it keeps the whole switch
    // pressable, since the button sits on the track.
    image->raycastTarget = false;
}
}  // namespace

void UIComfortSettings::Start() {
    _Language.Listen([this] { RefreshLanguage(); });
}

void UIComfortSettings::OnSingletonDestroy() {
    // The callback registered in Start holds a bare this, so listening has to end before the
    // object goes away.
    _Language.Stop();
}

// The dialog is registered before the hub is shown, and the texts and switches are redrawn on each
// opening because the options may have changed while the panel was hidden.
void UIComfortSettings::EnableHud() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    _IsOpen = true;
    if (GameObject* hub = _TransformHub.get()) {
        hub->SetActive(true);
    }
    BoardCover::Cover();
    RefreshLanguage();
}

void UIComfortSettings::DisableHud() {
    // A close without an opening ends here, so Uncover is not called for a board this panel did
    // not cover. The flag is cleared before the other calls, so a nested DisableHud also returns
    // at once.
    if (!_IsOpen) {
        return;
    }
    _IsOpen = false;
    if (GameObject* hub = _TransformHub.get()) {
        hub->SetActive(false);
    }
    BoardCover::Uncover();
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
}

// Asks the scene and not _IsOpen, so the answer is false as well when a parent of the hub is
// inactive.
bool UIComfortSettings::IsShown() const {
    GameObject* hub = _TransformHub.get();
    return hub && hub->activeInHierarchy();
}

void UIComfortSettings::NextNotation() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    // Steps to the next enumerator and wraps: from the last one, NotationCount - 1, the sum equals
    // NotationCount and the remainder is 0. This relies on the enumerators running from 0 without
    // gaps.
    const auto next = static_cast<NumberText::Notation>(
        (static_cast<int>(ComfortOptions::Notation()) + 1) % NumberText::NotationCount);
    if (ComfortSettings* comfort = ComfortSettings::Instance()) {
        comfort->SetNotation(next);
    } else {
        // Without a ComfortSettings in the scene the panel does the work itself: store the choice,
        // apply it, then redraw the amounts. The option is stored first because the two calls
        // after it take no argument.
        ComfortOptions::SetNotation(next);
        ComfortSettings::ApplyAppWide();
        ComfortSettings::RedrawAmounts();
    }
    // A full refresh, not just the switches, because the sample amount on the notation button has
    // to be rewritten in the new notation.
    RefreshLanguage();
}

// Takes no value: each press inverts the stored option, and the switch is then redrawn from the
// store.
void UIComfortSettings::SetReducedMotion() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    ComfortOptions::SetReducedMotion(!ComfortOptions::ReducedMotion());
    RefreshSwitches();
}

void UIComfortSettings::SetLargeText() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    const bool on = !ComfortOptions::LargeText();
    // The scene's ComfortSettings gets the change when there is one; otherwise only the option is
    // stored.
    if (ComfortSettings* comfort = ComfortSettings::Instance()) {
        comfort->SetLargeText(on);
    } else {
        ComfortOptions::SetLargeText(on);
    }
    RefreshSwitches();
}

void UIComfortSettings::SetBatterySaver() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    ComfortOptions::SetBatterySaver(!ComfortOptions::BatterySaver());
    // Has to follow the store, since it is given no value of its own.
    ComfortSettings::ApplyAppWide();
    RefreshSwitches();
}

void UIComfortSettings::Close() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    DisableHud();
}

void UIComfortSettings::RefreshSwitches() {
    struct Switch {
        UIImage* track;
        bool on;
    };
    // Pairs each track with its option as stored now. A track that is not set is skipped here, and
    // PlaceKnob makes the same test for itself.
    for (Switch s : {Switch{_ImageReducedMotion.get(), ComfortOptions::ReducedMotion()},
                     Switch{_ImageLargeText.get(), ComfortOptions::LargeText()},
                     Switch{_ImageBatterySaver.get(), ComfortOptions::BatterySaver()}}) {
        if (s.track) {
            s.track->texture = s.on ? _SpriteActivePanel : _SpriteDeActivePanel;
        }
        PlaceKnob(s.track, s.on);
    }
}

// Runs on a language change, on opening and after a notation change. Without an ApplicationManager
// the sample amount keeps its earlier text, while labels and switches are still refreshed.
void UIComfortSettings::RefreshLanguage() {
    PanelWidgets::SetText(_LabelTitle, ApplicationLanguage::Text_label_comfort);
    PanelWidgets::SetText(_LabelNotation, ApplicationLanguage::Text_label_numbers);
    PanelWidgets::SetText(_LabelReducedMotion, ApplicationLanguage::Text_label_reduced_motion);
    PanelWidgets::SetText(_LabelLargeText, ApplicationLanguage::Text_label_larger_text);
    PanelWidgets::SetText(_LabelBatterySaver, ApplicationLanguage::Text_label_battery_saver);
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        PanelWidgets::SetText(_TextNotation, app->AppendFromUnit(kSampleValue, kSampleUnit, true));
    }
    RefreshSwitches();
}

// The view sits on the root, which stays active, and only the hud below it is hidden. That way the
// view can be found and can follow language changes while the panel is closed.
UIComfortSettings* UIComfortSettings::Build(GameObject& canvas) {
    Engine& engine = canvas.engine();
    GameObject& root = engine.CreateObject("UIComfortSettings", &canvas.transform());
    root.AddComponent<UIRect>()->SetStretch();
    auto* view = root.AddComponent<UIComfortSettings>();

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "Comfort", kPanelSize);
    Transform& p = frame.panel.transform();
    view->_TransformHub = &frame.hud;

    view->_LabelTitle =
        &PanelWidgets::AddText(engine, p, "Comfort.Title", {0.5f, 0.92f}, {600, 120}, 68, kInk);
    AddButton(engine, p, "UIComfortSettings.Close", "icon-close", {0.92f, 0.94f}, {110, 110},
              [view] { view->Close(); });

    view->_LabelNotation = &AddLabel(engine, p, "Comfort.NotationLabel", 300);
    GameObject& notation = AddButton(engine, p, "UIComfortSettings.NextNotation", "button-blue",
                                     {0.5f, 0.5f}, {340, 120}, [view] { view->NextNotation(); });
    // AddButton placed the button at the panel's centre; this second placement pins it to the
    // right edge, at the same y of 300 as its label.
    notation.GetComponent<UIRect>()->SetFixed({1.0f, 0.5f}, {340, 120}, {-60, 300}, {1.0f, 0.5f});
    view->_TextNotation = &PanelWidgets::AddText(engine, notation.transform(), "Comfort.Notation",
                                                 {0.5f, 0.5f}, {310, 100}, 52);

    // Ties a row's names and height to the view's fields and handler, so one loop can build all
    // the switches. Heights continue from the notation row in steps of 190: 300, 110, -80, -270.
    struct Row {
        const char* label;
        const char* button;
        float y;
        Ref<UIText>* text;
        Ref<UIImage>* track;
        void (UIComfortSettings::*press)();
    };
    const Row rows[] = {
        {"Comfort.ReducedMotionLabel", "UIComfortSettings.SetReducedMotion", 110,
         &view->_LabelReducedMotion, &view->_ImageReducedMotion,
         &UIComfortSettings::SetReducedMotion},
        {"Comfort.LargeTextLabel", "UIComfortSettings.SetLargeText", -80, &view->_LabelLargeText,
         &view->_ImageLargeText, &UIComfortSettings::SetLargeText},
        {"Comfort.BatterySaverLabel", "UIComfortSettings.SetBatterySaver", -270,
         &view->_LabelBatterySaver, &view->_ImageBatterySaver, &UIComfortSettings::SetBatterySaver},
    };
    for (const Row& row : rows) {
        *row.text = &AddLabel(engine, p, row.label, row.y);
        // Copied out of the row because the table is gone once Build returns, while the button
        // calls the handler later.
        auto press = row.press;
        UIImage& track =
            AddSwitch(engine, p, row.button, row.y, [view, press] { (view->*press)(); });
        AddKnob(engine, track, std::string(row.button) + ".Knob");
        *row.track = &track;
    }
    // Hidden directly, not through DisableHud, which would return early on a panel that was never
    // opened.
    frame.hud.SetActive(false);
    return view;
}
