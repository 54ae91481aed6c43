// UIBonusManager: the bonus reward panel — the drawn reward's picture and amount, the
// watch button ("UIBonusManager.WatchAdsForReward") and the close button
// ("BonusManager.DisableBonusManager"). Its labels follow the language whenever the panel
// opens or the language changes.
#pragma once

#include <string>

#include "app/LanguageListener.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "foundation/BonusEnums.h"

class GameObject;
class Transform;
class UIImage;
class UIText;

class UIBonusManager : public Component {
public:
    Ref<GameObject> _TransformBonusHud;  // the panel
    Ref<UIImage> _IconReward;
    Ref<UIText> _TextQuantity;  // the drawn reward's amount
    Ref<UIText> _LabelBonusReward;
    Ref<UIText> _LabelFree;
    Ref<UIText> _LabelWatchAds;
    LanguageListener _Language;

    void EnableHud();
    void DisableHud();
    bool IsShown() const;
    void RefreshLanguage();
    void ShowReward(BonusEnums::BonusId id, const std::string& icon, int quantity);

    // The watch button: its sound, then the manager.
    void WatchAdsForReward();

    // How the panel writes an amount: "02:00" of x5 coins, "x2" boxes, "+5" diamonds.
    static std::string QuantityText(BonusEnums::BonusId id, int quantity);

    // Builds the hidden panel under `canvas` and returns its view.
    static UIBonusManager* Build(Transform& canvas);

protected:
    void Start() override;
    void OnDestroy() override;
};
