/*
 * Switches a corner of the HUD between a plain icon and a running clock. OnEnable registers two
 * callbacks with SpeedUpManager and then reads the current state once; after that the display
 * changes only when the callbacks are called. OnDisable removes them again, so the component
 * listens only while enabled.
 */
#include "board/UISpeedUpHub.h"

#include "board/SpeedUpManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"

void UISpeedUpHub::OnEnable() {
    SpeedUpManager* manager = SpeedUpManager::Instance();
    if (!manager) {
        return;
    }
    // The handles are kept in members because a listener is removed by its identity: a new
    // function with the same body would not match. Both capture this, so they must be removed
    // before the component goes away.
    _OnState = std::make_shared<const std::function<void(bool)>>(
        [this](bool on) { OnStateSpeedUpHub(on); });
    _OnTime = std::make_shared<const std::function<void(const std::string&)>>(
        [this](const std::string& time) { OnUpdateTimeSpeedUpHub(time); });
    manager->RegisterSpeedUpHub(_OnState);
    manager->RegisterSpeedUpTime(_OnTime);
    // Registering alone would leave the display as built until the next event, so the present time
    // and state are applied by hand.
    OnUpdateTimeSpeedUpHub(Helper::ConvertToTime(PlayerData::TotalTimeSpeedUp));
    OnStateSpeedUpHub(manager->IsEnableSpeedUp());
}

void UISpeedUpHub::OnDisable() {
    if (SpeedUpManager* manager = SpeedUpManager::Instance()) {
        manager->UnRegisterSpeedUpHub(_OnState);
        manager->UnRegisterSpeedUpTime(_OnTime);
    }
    _OnState.reset();
    _OnTime.reset();
}

// Exactly one of the two displays is on after each call, when both are set.
void UISpeedUpHub::OnStateSpeedUpHub(bool on) {
    if (GameObject* time = _TransformTimeProcess.get()) {
        time->SetActive(on);
    }
    if (GameObject* icon = _TransformSpeedUpIcon.get()) {
        icon->SetActive(!on);
    }
}

void UISpeedUpHub::OnUpdateTimeSpeedUpHub(const std::string& time) {
    if (UIText* text = _TextProcessTimeOnHud.get()) {
        text->text = time;
    }
}

UISpeedUpHub* UISpeedUpHub::Build(Transform& area) {
    Engine& engine = area.gameObject().engine();
    GameObject& root = engine.CreateObject("UISpeedUpHub", &area);
    root.AddComponent<UIRect>()->SetStretch();

    GameObject& icon = engine.CreateObject("SpeedUpHub.Icon", &root.transform());
    icon.AddComponent<UIRect>()->SetStretch(12, 12, 12, 12);
    auto* picture = icon.AddComponent<UIImage>();
    picture->texture = "icon-speedup";
    // The pictures take no touches, which leaves them to the button this display fills.
    picture->raycastTarget = false;

    GameObject& time = engine.CreateObject("SpeedUpHub.Time", &root.transform());
    time.AddComponent<UIRect>()->SetStretch();
    auto* timer =
        engine.CreateObject("SpeedUpHub.Timer", &time.transform()).AddComponent<UIImage>();
    timer->texture = "icon-timer";
    timer->raycastTarget = false;
    GameObject& label = engine.CreateObject("SpeedUpHub.Text", &time.transform());
    label.AddComponent<UIRect>()->SetFixed({0.5f, 0.0f}, {150, 52}, {0, 10}, {0.5f, 0.0f});
    auto* text = label.AddComponent<UIText>();
    text->fontSize = 40;
    text->maxSize = 40;
    text->bestFit = true;
    text->bold = true;
    text->color = Color::FromHex(0xFFD54A);

    // The view joins last, so that its first look finds every part in place.
    root.SetActive(false);
    // Added while the root is inactive, so OnEnable waits for the activation below. On an active
    // root it would run before the three references are set, and its first time and state would
    // reach no widget.
    auto* hub = root.AddComponent<UISpeedUpHub>();
    hub->_TransformTimeProcess = &time;
    hub->_TransformSpeedUpIcon = &icon;
    hub->_TextProcessTimeOnHud = text;
    root.SetActive(true);
    return hub;
}
