/*
 * Builds the settings panel in code and keeps its controls in step with the stored sound and music
 * flags and the language shown. Build creates the objects once, stores references to them in the
 * view and leaves the panel hidden; EnableHud shows it and refreshes every control from the
 * current state. A switch press flips the flag in Contains first and then redraws from that flag,
 * so the stored value and the picture cannot drift apart. The comfort, language and saved games
 * dialogs are reached through their singletons, and a language change arrives through the listener
 * that Start registers and OnDestroy stops.
 */
#include "app/UISettingManager.h"

#include "app/ApplicationLanguage.h"
#include "app/SettingManager.h"
#include "app/SoundManagerExtension.h"
#include "app/UIComfortSettings.h"
#include "app/UILanguageManager.h"
#include "app/UISaveBackups.h"
#include "art/ArtPanels.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/Contains.h"
#include "foundation/GameData.h"
#include "foundation/LanguageIcon.h"
#include "foundation/PlayerData.h"
#include "services/AppInfo.h"

namespace {
// At either end the knob lies flush with the track: its centre is 60 from the track's centre and
// its half width is 50, together 110, half of the track's 220.
constexpr Vec2 kTrackSize{220.0f, 110.0f};
constexpr Vec2 kKnobSize{100.0f, 100.0f};
const Color kInk = Color::FromHex(0x22313F);

// Gives 0 for an object without a UIRect. KnobX would then put the centre of such a knob right on
// the track's edge, at 110 instead of 60 on a 220 track.
float WidthOf(const Transform& t) {
    const auto* rect = t.gameObject().GetComponent<UIRect>();
    return rect ? rect->sizeDelta.x : 0.0f;
}

// The text is left empty: the caller sets it, or RefreshLanguage does once the label is stored in
// the view. With maxSize equal to fontSize, best fit can only shrink a long translation, never
// enlarge a short one.
UIText* AddText(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                Vec2 position, int fontSize, TextAnchor alignment, Color color) {
    GameObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<UIRect>()->SetFixed(anchor, size, position);
    auto* text = object.AddComponent<UIText>();
    text->fontSize = fontSize;
    text->maxSize = fontSize;
    text->bestFit = true;
    text->bold = true;
    text->alignment = alignment;
    text->color = color;
    return text;
}

// The press handlers given by Build capture the raw view pointer, so a button must not outlive the
// view it calls.
GameObject& AddButton(Engine& engine, Transform& parent, const std::string& name,
                      const std::string& picture, Vec2 anchor, Vec2 size, Vec2 position,
                      std::function<void()> press) {
    GameObject& button = engine.CreateObject(name, &parent);
    button.AddComponent<UIRect>()->SetFixed(anchor, size, position);
    auto* image = button.AddComponent<UIImage>();
    NineSlice slice;
    // A picture with a known slice is drawn as nine parts, so its corners keep their shape at
    // sizes as different as 760x160 and 360x140; one without a slice is used as a plain texture.
    if (ArtPanels::SliceOf(picture, slice)) {
        image->SetSliced(picture, slice);
    } else {
        image->texture = picture;
    }
    button.AddComponent<UIButton>()->AddListener(std::move(press));
    return button;
}

void AddIcon(Engine& engine, Transform& parent, const std::string& name, const std::string& picture,
             Vec2 position, Vec2 size) {
    GameObject& icon = engine.CreateObject(name, &parent);
    icon.AddComponent<UIRect>()->SetFixed({0.0f, 0.5f}, size, position, {0.0f, 0.5f});
    auto* image = icon.AddComponent<UIImage>();
    image->texture = picture;
    // Decoration only: it must not catch a press meant for something under it.
    image->raycastTarget = false;
}

// Carries the pieces of one row from AddSwitchRow to Build, which copies them into the view's
// references. It owns nothing.
struct SwitchParts {
    GameObject* track = nullptr;
    GameObject* knob = nullptr;
    UIImage* background = nullptr;
    UIText* label = nullptr;
};

// One row of the panel: icon, label, and the switch (the track is the button).
SwitchParts AddSwitchRow(Engine& engine, Transform& panel, const std::string& row,
                         const std::string& buttonName, const std::string& icon, float y,
                         std::function<void()> press) {
    SwitchParts parts;
    AddIcon(engine, panel, row + ".Icon", icon, {70, y}, {120, 120});
    GameObject& labelObject = engine.CreateObject(row + ".Label", &panel);
    labelObject.AddComponent<UIRect>()->SetFixed({0.0f, 0.5f}, {400, 110}, {220, y}, {0.0f, 0.5f});
    parts.label = labelObject.AddComponent<UIText>();
    parts.label->fontSize = 60;
    parts.label->maxSize = 60;
    parts.label->bestFit = true;
    parts.label->bold = true;
    parts.label->alignment = TextAnchor::MiddleLeft;
    parts.label->color = kInk;

    GameObject& track = engine.CreateObject(buttonName, &panel);
    track.AddComponent<UIRect>()->SetFixed({1.0f, 0.5f}, kTrackSize, {-70, y}, {1.0f, 0.5f});
    parts.background = track.AddComponent<UIImage>();
    track.AddComponent<UIButton>()->AddListener(std::move(press));
    parts.track = &track;

    // The knob is a child of the track, so its local x is measured within the track; KnobX counts
    // on that when it returns values around zero.
    GameObject& knob = engine.CreateObject(row + ".Knob", &track.transform());
    // This centre position is only provisional: EnableHud moves the knob to the end that fits the
    // stored flag.
    knob.AddComponent<UIRect>()->SetFixed({0.5f, 0.5f}, kKnobSize);
    auto* knobImage = knob.AddComponent<UIImage>();
    knobImage->texture = "switch-knob";
    // The button sits on the track, so the knob has to let presses through or the part it covers
    // would not switch.
    knobImage->raycastTarget = false;
    parts.knob = &knob;
    return parts;
}
}  // namespace

void UISettingManager::Start() {
    // The callback holds a raw this pointer, which is why OnDestroy has to stop the listening.
    _Language.Listen([this] { RefreshLanguage(); });
}

void UISettingManager::OnDestroy() {
    _Language.Stop();
}

void UISettingManager::EnableHud() {
    if (GameObject* hud = _TransformSettingHud.get()) {
        hud->SetActive(true);
    }
    // No animation here: the flags may have changed while the panel was hidden, and the knobs
    // should stand right from the first frame shown.
    RefreshSoundUI(false);
    RefreshMusicUI(false);
    RefreshFlag();
    RefreshLanguage();
}

void UISettingManager::DisableHud() {
    if (GameObject* hud = _TransformSettingHud.get()) {
        hud->SetActive(false);
    }
}

bool UISettingManager::IsShown() const {
    GameObject* hud = _TransformSettingHud.get();
    // Also false when the hud itself is active but one of its parents is not.
    return hud && hud->activeInHierarchy();
}

void UISettingManager::SetSound() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    // The flip must come before the refresh, because RefreshSoundUI reads the flag back from
    // Contains; the other way round the knob would move to the old side. SetStateSound likewise
    // receives the new value.
    Contains::SetIsSoundOn(!Contains::IsSoundOn());
    RefreshSoundUI(true);
    SoundManagerExtension::SetStateSound(Contains::IsSoundOn());
}

void UISettingManager::SetMusic() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    // Same order as in SetSound: store the new flag, redraw from it, then pass it on.
    Contains::SetIsMusicOn(!Contains::IsMusicOn());
    RefreshMusicUI(true);
    SoundManagerExtension::SetStateMusic(Contains::IsMusicOn());
}

// Without a picker instance the press only plays the tap and this panel stays open. OpenComfort
// and OpenSavedGames treat a missing dialog the same way.
void UISettingManager::OpenLanguage() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    // The picker's own opening registers it as the one dialog, which closes this panel.
    if (UILanguageManager* picker = UILanguageManager::Instance()) {
        picker->EnableHud();
    }
}

void UISettingManager::OpenComfort() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    // Like the language picker, the comfort panel closes this one as it opens.
    if (UIComfortSettings* comfort = UIComfortSettings::Instance()) {
        comfort->EnableHud();
    }
}

void UISettingManager::OpenSavedGames() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    // Like the language picker, the saved games panel closes this one as it opens.
    if (UISaveBackups* saved = UISaveBackups::Instance()) {
        saved->EnableHud();
    }
}

void UISettingManager::CloseHud() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    // When a SettingManager exists, closing is left wholly to it and the return skips the direct
    // hide. Only without one does the view hide itself.
    if (SettingManager* manager = SettingManager::Instance()) {
        manager->DisableHud();
        return;
    }
    DisableHud();
}

void UISettingManager::OpenTwitterFanpage() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    // The address is read at the moment of the press, so the field can be assigned at any time
    // after Build, which does not set it.
    AppInfo::OpenURL(_TwitterFanpage);
}

void UISettingManager::OpenFacebookFanpage() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    AppInfo::OpenURL(_FacebookFanpage);
}

// Half the track minus half the knob, with the sign choosing the side. For a 220 track and a 100
// knob, on gives 110 - 50 = 60 and off gives 50 - 110 = -60.
float UISettingManager::KnobX(bool on, float knobWidth, float trackWidth) {
    return on ? trackWidth / 2.0f - knobWidth / 2.0f : knobWidth / 2.0f - trackWidth / 2.0f;
}

void UISettingManager::RefreshSoundUI(bool anim) {
    RefreshSwitch(_TransformSound.get(), _TransformPanelSound.get(), _ImagePanelSound.get(),
                  Contains::IsSoundOn(), anim);
}

void UISettingManager::RefreshMusicUI(bool anim) {
    RefreshSwitch(_TransformMusic.get(), _TransformPanelMusic.get(), _ImagePanelMusic.get(),
                  Contains::IsMusicOn(), anim);
}

// Shared by both switches. The track picture changes at once, even when the knob still slides;
// without a knob or a track only the picture is updated.
void UISettingManager::RefreshSwitch(GameObject* knobObject, GameObject* trackObject,
                                     UIImage* background, bool on, bool anim) {
    if (background) {
        background->texture = on ? _SpriteActivePanel : _SpriteDeActivePanel;
    }
    if (!knobObject || !trackObject) {
        return;
    }
    Transform* knob = &knobObject->transform();
    const Transform* track = &trackObject->transform();
    // Finishes a slide still running from an earlier press, so that two tweens never pull the same
    // knob and the new one starts from an end position.
    Tweens::CompleteTarget(knob);
    float x = KnobX(on, WidthOf(*knob), WidthOf(*track));
    // If the tween did not become active, the code falls through and places the knob directly, so
    // it reaches the right end either way.
    if (anim && Tweens::DOLocalMoveX(*knob, x, SwitchSeconds).IsActive()) {
        return;
    }
    // Only x belongs to the switch state; y and z are kept as they are.
    Vec3 at = knob->localPosition();
    knob->SetLocalPosition({x, at.y, at.z});
}

void UISettingManager::RefreshFlag() {
    UIImage* flag = _IconLanguage.get();
    if (!flag) {
        return;
    }
    // A table set on the view takes precedence over the one in the loaded assets.
    const LanguageIcon& icons = _LanguageIcon ? *_LanguageIcon : GameData::Assets().languageIcon;
    // While a change is announced the texts already speak the new language but the player's
    // choice is stored only afterwards; the flag follows the texts.
    const std::string& shown = ApplicationLanguage::CurrentLanguage();
    // An empty current language falls back to the player's default code, so the icon lookup gets a
    // real code.
    const std::string& code = shown.empty() ? PlayerData::DefaultLanguage : shown;
    flag->texture = icons.GetIcon(LanguageEnums::GetLanguageId(code));
}

void UISettingManager::RefreshLanguage() {
    struct Label {
        UIText* text;
        const std::string& value;
    };
    // The values are bound by reference to the ApplicationLanguage texts, so each call copies
    // whatever those hold at that moment. A new translated label has to be added to this list, or
    // it stays empty.
    for (Label label :
         {Label{_LabelLanguage.get(), ApplicationLanguage::Text_label_language},
          Label{_LabelMusic.get(), ApplicationLanguage::Text_label_music},
          Label{_LabelSettings.get(), ApplicationLanguage::Text_label_settings},
          Label{_LabelSound.get(), ApplicationLanguage::Text_label_sound},
          Label{_LabelComfort.get(), ApplicationLanguage::Text_label_comfort},
          Label{_LabelSavedGames.get(), ApplicationLanguage::Text_label_saved_games}}) {
        // A label that was not built or no longer exists is skipped, and the others are still
        // updated.
        if (label.text) {
            label.text->text = label.value;
        }
    }
    RefreshFlag();
}

UISettingManager* UISettingManager::Build(GameObject& canvas) {
    Engine& engine = canvas.engine();
    GameObject& root = engine.CreateObject("UISettingManager", &canvas.transform());
    root.AddComponent<UIRect>()->SetStretch();
    auto* view = root.AddComponent<UISettingManager>();

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "Setting", Vec2{900, 1400});
    GameObject& hud = frame.hud;
    GameObject& panel = frame.panel;
    Transform& p = panel.transform();

    view->_LabelSettings = AddText(engine, p, "Setting.Title", {0.5f, 1.0f}, {600, 130}, {0, -110},
                                   72, TextAnchor::MiddleCenter, kInk);
    AddButton(engine, p, "UISettingManager.CloseHud", "icon-close", {1.0f, 1.0f}, {110, 110},
              {-80, -80}, [view] { view->CloseHud(); });

    // The two rows lie 160 apart (230 and 70), which leaves 40 between their 120 high icons.
    SwitchParts sound = AddSwitchRow(engine, p, "Setting.Sound", "UISettingManager.SetSound",
                                     "icon-sound-on", 230, [view] { view->SetSound(); });
    SwitchParts music = AddSwitchRow(engine, p, "Setting.Music", "UISettingManager.SetMusic",
                                     "icon-music-on", 70, [view] { view->SetMusic(); });
    // Mind the names: _TransformPanelSound is the track and _TransformSound the knob. Swapped,
    // RefreshSwitch would slide the track instead; the music fields follow the same pattern.
    view->_TransformPanelSound = sound.track;
    view->_TransformSound = sound.knob;
    view->_ImagePanelSound = sound.background;
    view->_LabelSound = sound.label;
    view->_TransformPanelMusic = music.track;
    view->_TransformMusic = music.knob;
    view->_ImagePanelMusic = music.background;
    view->_LabelMusic = music.label;

    GameObject& language =
        AddButton(engine, p, "UISettingManager.OpenLanguage", "button-blue", {0.5f, 0.5f},
                  {760, 160}, {0, -110}, [view] { view->OpenLanguage(); });
    GameObject& flag = engine.CreateObject("Setting.Flag", &language.transform());
    flag.AddComponent<UIRect>()->SetFixed({0.0f, 0.5f}, {150, 100}, {30, 0}, {0.0f, 0.5f});
    view->_IconLanguage = flag.AddComponent<UIImage>();
    // The flag lies on the language button and must not take its presses.
    view->_IconLanguage->raycastTarget = false;
    view->_LabelLanguage =
        AddText(engine, language.transform(), "Setting.LanguageLabel", {0.5f, 0.5f}, {480, 120},
                {80, 0}, 60, TextAnchor::MiddleCenter, Color::White());

    // The fan pages keep their own names in every language.
    GameObject& facebook =
        AddButton(engine, p, "UISettingManager.OpenFacebookFanpage", "button-blue", {0.5f, 0.5f},
                  {360, 140}, {-195, -300}, [view] { view->OpenFacebookFanpage(); });
    // This label is not kept in the view, since no refresh ever changes it.
    AddText(engine, facebook.transform(), "Setting.FacebookLabel", {0.5f, 0.5f}, {320, 110}, {}, 52,
            TextAnchor::MiddleCenter, Color::White())
        ->text = "Facebook";
    // The fan-page buttons are 360 wide with their positions 390 apart, so a gap of 30 stays
    // between them.
    GameObject& twitter =
        AddButton(engine, p, "UISettingManager.OpenTwitterFanpage", "button-purple", {0.5f, 0.5f},
                  {360, 140}, {195, -300}, [view] { view->OpenTwitterFanpage(); });
    AddText(engine, twitter.transform(), "Setting.TwitterLabel", {0.5f, 0.5f}, {320, 110}, {}, 52,
            TextAnchor::MiddleCenter, Color::White())
        ->text = "Twitter";

    GameObject& comfort =
        AddButton(engine, p, "UISettingManager.OpenComfort", "button-green", {0.5f, 0.5f},
                  {760, 110}, {0, -445}, [view] { view->OpenComfort(); });
    view->_LabelComfort = AddText(engine, comfort.transform(), "Setting.ComfortLabel", {0.5f, 0.5f},
                                  {700, 90}, {}, 54, TextAnchor::MiddleCenter, Color::White());

    // Placed 125 below the comfort button; both are 110 high, which leaves 15 between them.
    GameObject& saved =
        AddButton(engine, p, "UISettingManager.OpenSavedGames", "button-orange", {0.5f, 0.5f},
                  {760, 110}, {0, -570}, [view] { view->OpenSavedGames(); });
    view->_LabelSavedGames =
        AddText(engine, saved.transform(), "Setting.SavedGamesLabel", {0.5f, 0.5f}, {700, 90}, {},
                54, TextAnchor::MiddleCenter, Color::White());

    // The hud is switched off and not the root, so the view component sits on an object that Build
    // leaves active while the panel is closed.
    view->_TransformSettingHud = &hud;
    hud.SetActive(false);
    return view;
}
