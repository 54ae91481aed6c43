// PlayerSelectCanvas: the look shop of the swing challenge (scene "2_PlayerSelectScene"):
// six vehicle looks bought with gems. The purse is the gems of the last flight as the save
// holds them ("highestGemScore"), read afresh for every purchase: the board may have turned
// them into diamonds meanwhile, and a gem must never be spent twice.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class UICanvasGroup;
class UIImage;
class UIText;
class UIButton;

class PlayerSelectCanvas : public Component {
public:
    static constexpr int LookCount = 6;
    std::vector<int> playerPrices;
    std::vector<Ref<UIButton>> playerPurchaseButtons;  // "Default_Player", "NonDefaultPlayer1"…
    std::vector<Ref<UIText>> priceTexts;
    Ref<UIText> windowText, minusPriceText, playerSelectSceneGemText, titleText;
    Ref<UIImage> purchaseWindowGemIcon;
    int purchasedShip = 0;
    Ref<UICanvasGroup> cGroup;
    std::vector<Ref<UIImage>> buttonLockImages;
    std::string lockSprite = "swing-lock";
    std::string unlockSprite = "swing-unlock";
    Ref<UIImage> currentShip;
    std::vector<std::string> allPossibleShips;

    static std::string ButtonName(int look);
    // The look a button name stands for; −1 for any other name.
    static int LookOfButton(const std::string& name);
    int Purse() const;

    void CheckIfPlayerButton(const std::string& buttonName);
    void ClosePanel();
    void BackMethod();
    void AskBackToBoard();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetGemText();
    void RefreshLocks();
    void ShowSelected();
    void ShowWindow(const std::string& text, const std::string& priceLine, bool gemIcon);
    bool Owns(int look) const;

    bool _AskingBack = false;
};
