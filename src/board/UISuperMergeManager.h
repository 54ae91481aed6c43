// UISuperMergeManager: the super-merge panel — the merged car between two smaller copies,
// the watch button ("GameManager.WatchAdsForSuperMerge") and the free button
// ("UISuperMergeManager.Close"), which completes an ordinary merge.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class UIImage;
class UIText;

class UISuperMergeManager : public Component {
public:
    Ref<GameObject> _TransformMergeHud;
    Ref<UIImage> _IconItem;
    Ref<UIImage> _curItemLeft;
    Ref<UIImage> _curItemRight;
    Ref<UIText> _LabelSuperMerge;
    Ref<UIText> _label_WatchAds;
    Ref<UIText> _label_free;

    // All three car images show `curCarSprite`.
    void Init(const std::string& curCarSprite);
    // Shows the panel; the car images pop in.
    void EnableHud();
    void RefreshLanguage();
    // Hides the panel and completes an ordinary merge.
    void Close();
    // Hides the panel only.
    void Hide();
    bool IsShown() const;

    // Builds the panel under `canvas` and returns its view.
    static UISuperMergeManager* Build(GameObject& canvas);
};
