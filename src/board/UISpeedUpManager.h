// UISpeedUpManager: the speed-up panel — the stock as a bar and a clock, the free grant
// behind an advertisement ("UISpeedUpManager.FreeSpeedUp"), the purchase for diamonds
// ("UISpeedUpManager.BuySpeedUpDiamonds") and the close button ("UISpeedUpManager.Close").
//
// Its two events tell the HUD's speed-up display whether a speed-up runs and how much of
// it is left; they are raised whether or not the panel is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class Transform;
class UIImage;
class UIText;

class UISpeedUpManager : public Component {
public:
    // Listeners are known by their identity: keep the handle to remove one.
    using HubCallback = std::shared_ptr<const std::function<void(bool)>>;
    using TimeCallback = std::shared_ptr<const std::function<void(const std::string&)>>;

    Ref<GameObject> _TransformSpeedUpHud;
    Ref<UIText> _TextFree;
    Ref<UIText> _TextDiamonds;
    Ref<UIText> _TextDescription;
    Ref<UIImage> _ImageProcessTime;
    Ref<UIText> _TextProcessTime;
    Ref<UIText> _DescriptionAddSeconds;
    Ref<UIText> _LabelSpeedUp;
    Ref<UIText> _LabelFree;
    Ref<UIText> _DescriptionSpeedIn;
    Ref<UIText> _LabelWatchAds;
    std::vector<HubCallback> HandleStateSpeedUpHub;    // a speed-up runs
    std::vector<TimeCallback> HandleStateSpeedUpTime;  // the time left as text
    bool IsEnable = false;                             // the panel is shown

    void Init();
    void EnableHub();
    void DisableHub();
    void RefreshLanguage();
    // The stock as text to the listeners, and to the bar and clock while shown.
    void UpdateTimeProcess();
    void EnableTimeProcess();
    void DisableTimeProcess();

    // The buttons; each forwards to the speed-up manager.
    void Close();
    void FreeSpeedUp();
    void BuySpeedUpDiamonds();

    // Builds the hidden panel under `canvas` and returns its view.
    static UISpeedUpManager* Build(Transform& canvas);

private:
    void RaiseHub(bool running);
};
