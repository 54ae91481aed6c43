// UISpeedUpHub: the speed-up corner of the HUD — the plain speed-up icon while none runs,
// the time left while one does. It listens to the speed-up panel's events while enabled.
#pragma once

#include <string>

#include "board/UISpeedUpManager.h"
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class Transform;
class UIText;

class UISpeedUpHub : public Component {
public:
    Ref<GameObject> _TransformTimeProcess;  // the time-left display
    Ref<GameObject> _TransformSpeedUpIcon;  // the plain icon
    Ref<UIText> _TextProcessTimeOnHud;

    void OnStateSpeedUpHub(bool on);
    void OnUpdateTimeSpeedUpHub(const std::string& time);

    // Builds the icon and the time display filling `area` (the HUD's speed-up button).
    static UISpeedUpHub* Build(Transform& area);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UISpeedUpManager::HubCallback _OnState;
    UISpeedUpManager::TimeCallback _OnTime;
};
