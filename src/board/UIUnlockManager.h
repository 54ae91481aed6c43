// UIUnlockManager: the unlock popup — "unlocked" over the new car, its name, the speed
// and earning bars, and the close button ("UnlockManager.DisableHud").
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class UIImage;
class UIText;

class UIUnlockManager : public Component {
public:
    Ref<GameObject> _TransformUnlockHud;
    Ref<UIImage> _IconItem;
    Ref<UIImage> _ProcessBarEarning;
    Ref<UIImage> _ProcessBarSpeed;
    Ref<UIText> _NameItem;
    Ref<UIText> _LabelUnlocked;
    Ref<UIText> _LabelSpeed;
    Ref<UIText> _LabelEarning;

    // Bars take fills of 0 … 1. `isShare` is kept for the share offer, which shows nothing.
    void Init(const std::string& icon, float speed, float earning, const std::string& name_item,
              bool isShare);
    // Shows the popup; the car pops in.
    void EnableHud();
    void RefreshLanguage();
    // Hides the popup.
    void Close();
    bool IsShown() const;
    bool IsShare() const { return _IsShare; }

    // Builds the popup under `canvas` and returns its view.
    static UIUnlockManager* Build(GameObject& canvas);

private:
    bool _IsShare = false;
};
