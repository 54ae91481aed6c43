// UIDiamondManager: the diamond shop panel — its title, the free row and the countdown
// that shows over the free row while it waits, and the close button
// ("UIDiamondManager.Close").
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class DiamondItemView;
class GameObject;
class Transform;
class UIText;

class UIDiamondManager : public Component {
public:
    Ref<GameObject> _TransformHud;  // the panel root
    Ref<DiamondItemView> _ItemViewFree;
    Ref<UIText> _TextNextTimeViewFree;  // the countdown
    Ref<UIText> _LabelDiamondShop;      // the title
    Ref<UIText> _LabelWatchAds;         // under the row: what the free row asks for

    // Prepares the free row: its captions, unlocked only when the cool-down is over.
    void Init();
    void EnableHud();
    // Hides the panel and asks for the chance interstitial.
    void DisableHud();
    // Shows (state) or hides the countdown, locking the free row while it shows; always
    // writes `time`.
    void UpdateTime(bool state, const std::string& time);
    void RefreshLanguage();
    // The close button: closes the shop through its manager.
    void Close();

    bool IsShown() const;
    bool IsCountdownShown() const;
    std::string CountdownText() const;

    // Builds the hidden panel under `canvas` and returns its view.
    static UIDiamondManager* Build(Transform& canvas);
};
