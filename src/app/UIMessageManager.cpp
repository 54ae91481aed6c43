/*
 * Shows one line of text in a pop-up that scales up from nothing, and builds the objects it needs.
 * Create puts this component on a holder, the panel below the holder and the label inside the
 * panel, then links the view to a new MessageManager on an object of its own. Setting the text and
 * opening the panel are separate calls, and calls that find their reference unset do nothing or
 * report an empty or false result.
 */
#include "app/UIMessageManager.h"

#include "app/MessageManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {
constexpr Vec2 kPopupAnchor{0.5f, 0.78f};
constexpr Vec2 kPopupSize{920.0f, 170.0f};
}  // namespace

void UIMessageManager::SetText(const std::string& text) {
    if (UIText* label = _MessageText.get()) {
        label->text = text;
    }
}

std::string UIMessageManager::Text() const {
    const UIText* label = _MessageText.get();
    return label ? label->text : std::string();
}

void UIMessageManager::EnableHud() {
    GameObject* popup = _TransformBonusHud.get();
    if (!popup) {
        return;
    }
    popup->SetActive(true);
    Transform& t = popup->transform();
    // A second message can arrive while the first is still opening. Without this the older tween
    // would go on writing the same scale as the new one.
    Tweens::KillTarget(&t);
    t.SetLocalScale(Vec3::Zero());
    // Real time: refusals are also shown while the game stands still.
    Tweens::DOScale(t, 1.0f, OpenSeconds).SetEase(Ease::OutBack).SetUpdate(true);
}

void UIMessageManager::DisableHud() {
    GameObject* popup = _TransformBonusHud.get();
    if (!popup) {
        return;
    }
    // The scale stays where the stopped tween left it, which does no harm because EnableHud starts
    // again from zero.
    Tweens::KillTarget(&popup->transform());
    popup->SetActive(false);
}

bool UIMessageManager::IsShown() const {
    const GameObject* popup = _TransformBonusHud.get();
    return popup && popup->activeSelf();
}

MessageManager& UIMessageManager::Create(Engine& engine, Transform& canvas) {
    GameObject& holder = engine.CreateObject("UIMessageManager", &canvas);
    holder.AddComponent<UIRect>()->SetStretch();
    auto* view = holder.AddComponent<UIMessageManager>();

    GameObject& popup = engine.CreateObject("UIMessageManager.Popup", &holder.transform());
    popup.AddComponent<UIRect>()->SetFixed(kPopupAnchor, kPopupSize);
    auto* panel = popup.AddComponent<UIImage>();
    panel->texture = "popup-message";
    panel->raycastTarget = false;  // a notice never swallows a tap on the board

    GameObject& label = engine.CreateObject("UIMessageManager.Text", &popup.transform());
    label.AddComponent<UIRect>()->SetStretch(40, 20, 40, 20);
    auto* text = label.AddComponent<UIText>();
    text->fontSize = 48;
    text->bestFit = true;
    text->minSize = 24;
    text->maxSize = 48;
    text->bold = true;
    text->color = Color::White();

    view->_TransformBonusHud = &popup;
    view->_MessageText = text;
    // Only the panel is switched off; the holder that carries the component stays as it is.
    popup.SetActive(false);

    GameObject& managerObject = engine.CreateObject("MessageManager");
    auto* manager = managerObject.AddComponent<MessageManager>();
    manager->_UiMessageManager = view;
    return *manager;
}
