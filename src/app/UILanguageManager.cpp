/*
 * Creates one button per supported language when the picker wakes, and keeps button and language
 * code at the same index in two lists. InstanceId holds the current language's index plus one;
 * RefreshButtons turns it into check marks and disabled buttons. A press and a call by code both
 * end in Choose, which changes the language first and updates the picker only if that succeeded.
 */
#include "app/UILanguageManager.h"

#include "app/ApplicationLanguage.h"
#include "app/SoundManagerExtension.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameData.h"
#include "foundation/LanguageIcon.h"
#include "foundation/PlayerData.h"
#include "meta/BoardCover.h"

namespace {
constexpr float kPanelWidth = 900.0f;
constexpr float kPanelHeight = 1560.0f;
constexpr float kButtonWidth = 760.0f;
constexpr float kButtonHeight = 170.0f;
constexpr float kButtonStep = 190.0f;
// Row i is placed at 430 - 190 * i, so the second sits at 240. With buttons 170 high, a step of
// 190 leaves a gap of 20.
constexpr float kFirstButtonY = 430.0f;  // above the panel's centre

// Prototype for the language buttons. The child names Flag, Label and Check are looked up again by
// CreateButtons and RefreshButtons, so they have to change together; picture and text are left for
// the copy to fill in.
GameObject& BuildLanguageButton(Engine& engine, Transform* parent) {
    GameObject& button = engine.CreateObject("LanguageButton", parent);
    button.AddComponent<UIRect>()->SetFixed({0.5f, 0.5f}, {kButtonWidth, kButtonHeight});
    button.AddComponent<UIImage>()->texture = "list-row";
    button.AddComponent<UIButton>();

    GameObject& flag = engine.CreateObject("Flag", &button.transform());
    flag.AddComponent<UIRect>()->SetFixed({0.0f, 0.5f}, {180, 120}, {40, 0}, {0.0f, 0.5f});
    // The picture must not catch the press meant for the button beneath it; the check mark is set
    // the same way.
    flag.AddComponent<UIImage>()->raycastTarget = false;

    GameObject& label = engine.CreateObject("Label", &button.transform());
    label.AddComponent<UIRect>()->SetFixed({0.0f, 0.5f}, {400, 120}, {250, 0}, {0.0f, 0.5f});
    auto* text = label.AddComponent<UIText>();
    text->fontSize = 60;
    text->bold = true;
    text->bestFit = true;
    text->maxSize = 60;
    text->alignment = TextAnchor::MiddleLeft;
    text->color = Color::FromHex(0x22313F);

    GameObject& check = engine.CreateObject("Check", &button.transform());
    check.AddComponent<UIRect>()->SetFixed({1.0f, 0.5f}, {90, 90}, {-40, 0}, {1.0f, 0.5f});
    check.AddComponent<UIImage>()->texture = "icon-check";
    check.GetComponent<UIImage>()->raycastTarget = false;
    check.SetActive(false);
    return button;
}

// The picker's own icon set wins; without one the shared set from the game's assets is used.
const LanguageIcon& Icons(const LanguageIcon* chosen) {
    return chosen ? *chosen : GameData::Assets().languageIcon;
}

void ShowPanel(const Ref<GameObject>& panel, bool shown) {
    if (GameObject* hud = panel.get()) {
        hud->SetActive(shown);
    }
}
}  // namespace

void UILanguageManager::OnSingletonAwake() {
    // Creating comes first: it fills the lists and sets InstanceId, which the refresh then reads.
    CreateButtons();
    RefreshButtons();
}

void UILanguageManager::CreateButtons() {
    GameObject* groupObject = _GroupButtonLanguage.get();
    // Without a group or a template the lists stay empty, and the later loops over them simply do
    // nothing.
    if (!groupObject || !_TransformButtonLanguage.IsValid()) {
        return;
    }
    const LanguageIcon& icons = Icons(_LanguageIcon);
    const std::vector<CultureInfo>& cultures = ApplicationLanguage::GetSupportLanguage();
    for (std::size_t i = 0; i < cultures.size(); ++i) {
        const CultureInfo& culture = cultures[i];
        GameObject* copy =
            _TransformButtonLanguage.Instantiate(engine(), &groupObject->transform());
        if (!copy) {
            continue;
        }
        copy->SetName(ButtonPrefix + culture.Name);
        copy->transform().SetLocalPosition(
            {0.0f, kFirstButtonY - kButtonStep * static_cast<float>(i), 0.0f});
        if (Transform* flag = copy->transform().Find("Flag")) {
            if (auto* image = flag->gameObject().GetComponent<UIImage>()) {
                image->texture = icons.GetIcon(LanguageEnums::GetLanguageId(culture.Name));
            }
        }
        if (Transform* label = copy->transform().Find("Label")) {
            if (auto* text = label->gameObject().GetComponent<UIText>()) {
                text->text = culture.NativeName;
            }
        }
        auto* button = copy->GetComponent<UIButton>();
        if (!button) {
            continue;
        }
        // Every button calls the same handler, which asks which button was pressed.
        button->AddListener([this] { Language(); });
        // Both lists grow together, and only for a copy that has a button, so one index is valid
        // in both even when a language was skipped.
        _ListLanguages.emplace_back(button);
        _ListCodes.push_back(culture.Name);
        if (culture.Name == PlayerData::DefaultLanguage) {
            // The size just after the push is the new index plus one: the third button gives 3,
            // which RefreshButtons matches at i = 2.
            InstanceId = _ListLanguages.size();
        }
    }
}

void UILanguageManager::RefreshButtons() {
    for (std::size_t i = 0; i < _ListLanguages.size(); ++i) {
        UIButton* button = _ListLanguages[i].get();
        if (!button) {
            continue;
        }
        bool current = InstanceId == i + 1;
        // The current language's button cannot be pressed, so a press always asks for a different
        // one.
        button->interactable = !current;
        if (Transform* check = button->transform().Find("Check")) {
            check->gameObject().SetActive(current);
        }
    }
}

// Finds the button through the event system's selected object, as the listener passes no argument.
// With nothing selected, or an object that is not in the list, nothing happens.
void UILanguageManager::Language() {
    EventSystem* events = EventSystem::current();
    GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
    if (!pressed) {
        return;
    }
    for (std::size_t i = 0; i < _ListLanguages.size(); ++i) {
        UIButton* button = _ListLanguages[i].get();
        if (button && &button->gameObject() == pressed) {
            Choose(i);
            return;
        }
    }
}

// Chooses by code without a press, so it does not depend on the event system. The result tells
// whether a button carries the code.
bool UILanguageManager::ChooseLanguage(const std::string& code) {
    for (std::size_t i = 0; i < _ListCodes.size(); ++i) {
        if (_ListCodes[i] == code) {
            Choose(i);
            return true;
        }
    }
    return false;
}

void UILanguageManager::Choose(std::size_t index) {
    // A refused change leaves the picker as it was: no sound, no moved check mark. The index is
    // not checked here; both callers take it from a loop over the lists.
    if (!ApplicationLanguage::ChangeLanguage(_ListCodes[index])) {
        return;
    }
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    InstanceId = index + 1;
    RefreshButtons();
    RefreshLanguage();
}

// Only the title needs translating, since each button shows its language's native name.
void UILanguageManager::RefreshLanguage() {
    if (UIText* label = _LabelLanguage.get()) {
        label->text = ApplicationLanguage::Text_label_language;
    }
}

void UILanguageManager::EnableHud() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    // The language may have changed elsewhere since the buttons were last refreshed.
    for (std::size_t i = 0; i < _ListCodes.size(); ++i) {
        // If no button carries the current code, InstanceId keeps its earlier value.
        if (_ListCodes[i] == PlayerData::DefaultLanguage) {
            InstanceId = i + 1;
        }
    }
    RefreshButtons();
    _IsOpen = true;
    ShowPanel(_TransformHub, true);
    BoardCover::Cover();
    RefreshLanguage();
}

void UILanguageManager::DisableHud() {
    // Keeps Uncover paired with the Cover made on opening; closing a closed picker changes
    // nothing.
    if (!_IsOpen) {
        return;
    }
    _IsOpen = false;
    ShowPanel(_TransformHub, false);
    BoardCover::Uncover();
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
}

void UILanguageManager::Close() {
    DisableHud();
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
}

// Reverses the naming in CreateButtons: ButtonPrefix followed by "de" gives "de". Searching
// backwards from position 0 can match only at the start, so a name without the prefix gives an
// empty string.
std::string UILanguageManager::CodeOfButton(const GameObject& button) {
    const std::string& name = button.name();
    const std::string prefix = ButtonPrefix;
    return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : std::string();
}

UILanguageManager* UILanguageManager::Build(GameObject& canvas) {
    Engine& engine = canvas.engine();
    GameObject& root = engine.CreateObject("UILanguageManager", &canvas.transform());
    root.AddComponent<UIRect>()->SetStretch();
    // The fields are filled before the picker wakes, since it creates its buttons then.
    root.SetActive(false);
    auto* picker = root.AddComponent<UILanguageManager>();

    PanelWidgets::Frame frame = PanelWidgets::AddFrame(engine, root.transform(), "Language",
                                                       Vec2{kPanelWidth, kPanelHeight});
    GameObject& hud = frame.hud;
    GameObject& panel = frame.panel;
    Transform& p = panel.transform();

    GameObject& title = engine.CreateObject("Language.Title", &p);
    title.AddComponent<UIRect>()->SetFixed({0.5f, 1.0f}, {640, 130}, {0, -110});
    auto* label = title.AddComponent<UIText>();
    label->fontSize = 72;
    label->bold = true;
    label->bestFit = true;
    label->maxSize = 72;
    label->color = Color::FromHex(0x22313F);

    GameObject& close = engine.CreateObject("UILanguageManager.Close", &p);
    close.AddComponent<UIRect>()->SetFixed({1.0f, 1.0f}, {110, 110}, {-80, -80});
    close.AddComponent<UIImage>()->texture = "icon-close";
    close.AddComponent<UIButton>()->AddListener([picker] { picker->Close(); });

    GameObject& group = engine.CreateObject("Language.Buttons", &p);
    group.AddComponent<UIRect>()->SetStretch();

    picker->_TransformHub = &hud;
    picker->_GroupButtonLanguage = &group;
    picker->_LabelLanguage = label;
    // Has to be set, like the group above, before the root is activated, or CreateButtons would
    // return without making a button.
    picker->_TransformButtonLanguage = Template("LanguageButton", BuildLanguageButton);
    // The hud is hidden while the root is still inactive, so waking the picker creates its buttons
    // without showing the panel.
    hud.SetActive(false);
    root.SetActive(true);
    return picker;
}
