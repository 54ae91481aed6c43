/*
 * Builds the coin-to-coca exchange panel and passes its buttons' presses to CocaManager. A press
 * on an amount button or on Exchange goes through Call, then the view's method, then Forward,
 * which plays the click and calls the manager. The view keeps no numbers of its own:
 * UpdateTextExchangeValue and UpdateTextCost write finished texts into the widgets, and AmountText
 * and CostText read them back. Build must come first, since it fills the references the other
 * methods use; they skip a widget that is missing.
 */
#include "meta/UICocaManager.h"

#include <functional>

#include "app/ApplicationLanguage.h"
#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "art/ArtStyle.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "meta/CocaManager.h"

namespace {
GameObject& AddButton(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                      Vec2 size, const std::string& picture, std::function<void()> press) {
    GameObject& button = engine.CreateObject(name, &parent);
    button.AddComponent<UIRect>()->SetFixed(anchor, size);
    button.AddComponent<UIImage>()->texture = picture;
    button.AddComponent<UIButton>()->AddListener(std::move(press));
    return button;
}

// Runs `operation` of the view while it lives.
std::function<void()> Call(UICocaManager& view, void (UICocaManager::*operation)()) {
    // The closure keeps a Ref and asks it again at each press, so a press that arrives after the
    // view is gone does nothing. A captured plain reference would dangle there.
    Ref<UICocaManager> self(&view);
    return [self, operation] {
        if (UICocaManager* live = self.get()) {
            (live->*operation)();
        }
    };
}

// Takes a pointer to a CocaManager method without arguments, so a new button needs only one line.
// The click is heard even when there is no manager to act on it.
template <class Operation>
void Forward(const Component& caller, Operation operation) {
    SoundManagerExtension::PlayAudioSound(caller, AudioEnums::SoundId::TapOnButton);
    if (CocaManager* manager = CocaManager::Instance()) {
        (manager->*operation)();
    }
}
}  // namespace

void UICocaManager::EnableHud() {
    if (GameObject* hud = _TransformHud.get()) {
        hud->SetActive(true);
    }
    // Build gives the translated labels no text, so each opening fills them, which also picks up a
    // language chosen while the panel was closed.
    RefreshLanguage();
}

// Hides the panel directly, without telling CocaManager; CloseButton uses it only when there is no
// manager.
void UICocaManager::Close() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    if (GameObject* hud = _TransformHud.get()) {
        hud->SetActive(false);
    }
}

// Build makes the label the input field's own text component, so both writes concern the same
// amount. The field is set without notifying, so that showing a value is not taken for the player
// entering one. The colour goes to the label alone.
void UICocaManager::UpdateTextExchangeValue(const std::string& text, Color color) {
    if (UIInputField* box = _IPValueExchange.get()) {
        box->SetTextWithoutNotify(text);
    }
    if (UIText* shown = _TextValueExchange.get()) {
        shown->text = text;
        shown->color = color;
    }
}

void UICocaManager::UpdateTextCost(const std::string& text) {
    PanelWidgets::SetText(_TextCost, text);
}

void UICocaManager::RefreshLanguage() {
    PanelWidgets::SetText(_LabelCurrencyExchange,
                          ApplicationLanguage::Text_label_currency_exchange);
    PanelWidgets::SetText(_LabelExchange, ApplicationLanguage::Text_label_exchange);
    PanelWidgets::SetText(_LabelMax, ApplicationLanguage::Text_label_max);
    PanelWidgets::SetText(_LabelMin, ApplicationLanguage::Text_label_min);
}

// This and the next four handlers do no arithmetic and check no limits; the range of the amount
// and the ability to pay are left to CocaManager.
void UICocaManager::Min() {
    Forward(*this, &CocaManager::MinValue);
}

void UICocaManager::Minus() {
    Forward(*this, &CocaManager::MinusValue);
}

void UICocaManager::Plus() {
    Forward(*this, &CocaManager::PlusValue);
}

void UICocaManager::Max() {
    Forward(*this, &CocaManager::MaxValue);
}

void UICocaManager::Exchange() {
    Forward(*this, &CocaManager::ExchangeValue);
}

// With a manager present the closing is its job, and the early return keeps Close from running as
// well. The click is played here only on the fallback path, through Close.
void UICocaManager::CloseButton() {
    if (CocaManager* manager = CocaManager::Instance()) {
        manager->DisableHud();
        return;
    }
    Close();
}

bool UICocaManager::IsShown() const {
    GameObject* hud = _TransformHud.get();
    return hud && hud->activeSelf();
}

// Returns what the label displays, as text and not as a number; an empty result can mean either a
// missing label or an empty one.
std::string UICocaManager::AmountText() const {
    UIText* shown = _TextValueExchange.get();
    return shown ? shown->text : std::string();
}

std::string UICocaManager::CostText() const {
    UIText* cost = _TextCost.get();
    return cost ? cost->text : std::string();
}

UICocaManager* UICocaManager::Build(Transform& canvas) {
    Engine& engine = canvas.gameObject().engine();
    // The view sits on this root, which stays active, while opening and closing switch only the
    // frame's hud beneath it.
    GameObject& root = engine.CreateObject("UICocaManager", &canvas);
    root.AddComponent<UIRect>()->SetStretch();
    auto* view = root.AddComponent<UICocaManager>();

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "CocaExchange", Vec2{920, 1040});
    view->_TransformHud = &frame.hud;
    Transform& p = frame.panel.transform();

    PanelWidgets::AddImage(engine, p, "CocaExchange.TitleBar", {0.5f, 0.92f}, {700, 130},
                           "panel-title");
    view->_LabelCurrencyExchange =
        &PanelWidgets::AddText(engine, p, "CocaExchange.Title", {0.5f, 0.92f}, {600, 110}, 62);

    // The rate: coins on the left become one coca on the right.
    PanelWidgets::AddImage(engine, p, "CocaExchange.CoinIcon", {0.2f, 0.76f}, {110, 110},
                           "icon-coin");
    view->_TextCost = &PanelWidgets::AddText(engine, p, "CocaExchange.Cost", {0.4f, 0.76f},
                                             {260, 90}, 56, PanelWidgets::AmountColour());
    // AddText returns the new text, so the sign is set on the spot. It is the same in every
    // language and no reference to it is kept.
    PanelWidgets::AddText(engine, p, "CocaExchange.Arrow", {0.6f, 0.76f}, {100, 90}, 64,
                          ArtStyle::Ink())
        .text = "=";
    PanelWidgets::AddImage(engine, p, "CocaExchange.CocaIcon", {0.77f, 0.76f}, {110, 110},
                           "icon-coca");

    // The amount between − and +.
    GameObject& minus = AddButton(engine, p, "UICocaManager.Minus", {0.14f, 0.56f}, {150, 150},
                                  "button-orange", Call(*view, &UICocaManager::Minus));
    // This is the true minus character and not the ASCII hyphen, so the file's encoding and the
    // font must both support it.
    PanelWidgets::AddText(engine, minus.transform(), "CocaExchange.MinusSign", {0.5f, 0.52f},
                          {120, 120}, 96)
        .text = "−";
    GameObject& box = engine.CreateObject("CocaExchange.Amount", &p);
    // Across the 920-wide panel the box is centred at 460 and spans 240 to 680. Minus ends at
    // about 204 and plus begins at about 716, which leaves some 36 on either side; a wider box
    // soon touches the buttons.
    box.AddComponent<UIRect>()->SetFixed({0.5f, 0.56f}, {440, 150});
    box.AddComponent<UIImage>()->texture = "hud-pill";
    auto* field = box.AddComponent<UIInputField>();
    field->interactable = false;  // it shows the selection; typing is not read
    // The colour here is only a starting value; each UpdateTextExchangeValue call replaces it
    // together with the text.
    UIText& amount = PanelWidgets::AddText(engine, box.transform(), "CocaExchange.AmountText",
                                           {0.5f, 0.5f}, {400, 120}, 80, AffordableColour());
    field->textComponent = &amount;
    view->_IPValueExchange = field;
    view->_TextValueExchange = &amount;
    GameObject& plus = AddButton(engine, p, "UICocaManager.Plus", {0.86f, 0.56f}, {150, 150},
                                 "button-orange", Call(*view, &UICocaManager::Plus));
    PanelWidgets::AddText(engine, plus.transform(), "CocaExchange.PlusSign", {0.5f, 0.52f},
                          {120, 120}, 96)
        .text = "+";

    // Min and Max mirror each other about the middle: at 0.3 and 0.7 of 920 they are centred at
    // 276 and 644, so their 300-wide pictures stay 68 apart.
    GameObject& min = AddButton(engine, p, "UICocaManager.Min", {0.3f, 0.36f}, {300, 130},
                                "button-blue", Call(*view, &UICocaManager::Min));
    view->_LabelMin = &PanelWidgets::AddText(engine, min.transform(), "CocaExchange.MinLabel",
                                             {0.5f, 0.5f}, {270, 100}, 56);
    GameObject& max = AddButton(engine, p, "UICocaManager.Max", {0.7f, 0.36f}, {300, 130},
                                "button-blue", Call(*view, &UICocaManager::Max));
    view->_LabelMax = &PanelWidgets::AddText(engine, max.transform(), "CocaExchange.MaxLabel",
                                             {0.5f, 0.5f}, {270, 100}, 56);

    GameObject& exchange = AddButton(engine, p, "UICocaManager.Exchange", {0.5f, 0.15f}, {560, 170},
                                     "button-green", Call(*view, &UICocaManager::Exchange));
    // The label is a child of the button and is kept in the view, because RefreshLanguage has to
    // reach it later.
    view->_LabelExchange = &PanelWidgets::AddText(
        engine, exchange.transform(), "CocaExchange.ExchangeLabel", {0.5f, 0.5f}, {520, 130}, 66);

    AddButton(engine, p, "UICocaManager.CloseButton", {0.93f, 0.94f}, {110, 110}, "icon-close",
              Call(*view, &UICocaManager::CloseButton));
    // Hidden only once all widgets are in place; EnableHud is the method here that shows it again.
    frame.hud.SetActive(false);
    return view;
}
