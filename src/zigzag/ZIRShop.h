// ZIRShop: the zig-zag garage, paid with the zig-zag money ("Money", every run's score
// added up). Each item is a car that is locked until bought; the bought cars can be chosen,
// and the choice is kept under `selectionKey`. The runs themselves always drive the board's
// best car: the choice is the player's badge, nothing more.
//
// Start: the money and the choice are read and everything is drawn. Redraw(): each item
// reads its stored state (the item's own value when nothing is stored), its button is
// dimmed and a locked one shows its price; the chosen item is lit. BuyItem(n): a locked
// item is bought only with enough money — the unlock, the charge and the choice reach the
// save in one batch; a bought item is chosen. Too little money changes nothing but the
// money's colour. SelectItem(n): chooses a bought item; a locked one stays unchosen.
#pragma once

#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class UIImage;
class UIText;

class ZIRShop : public Component {
public:
    struct ShopItem {
        Ref<UIImage> itemButton;
        Ref<GameObject> textPrice;  // the button's "TextPrice" child
        Ref<UIText> priceText;
        int lockState = 1;  // 1: unlocked
        int costToUnlock = 10000;
        std::string itemKey = "Van1Unlock";
        int carLevel = 1;  // the board car the item shows
    };

    static constexpr const char* DataFile = "ZigzagShop.json";

    std::string moneyKey = "Money";
    Ref<UIText> moneyText;
    std::string moneyTextSuffix = "$";
    std::vector<ShopItem> shopItems;
    std::string selectionKey = "CurrentPlayer";
    Color unselectedColor{0.6f, 0.6f, 0.6f, 1.0f};
    Color selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color errorColor{1.0f, 0.0f, 0.0f, 1.0f};
    Color moneyColor = Color::White();

    // Reads the garage's cars from `path`. False, with `error` naming the file, the row
    // and the field, for a missing or malformed file; `items` is then left as it was.
    static bool LoadItems(const std::string& path, std::vector<ShopItem>& items,
                          std::string& error);

    void BuyItem(int n);
    void SelectItem(int n);
    void Redraw();

    int money() const { return _Money; }
    int currentItem() const { return _CurrentItem; }
    bool IsUnlocked(int n) const;

protected:
    void Start() override;

private:
    bool Valid(int n) const { return n >= 0 && n < static_cast<int>(shopItems.size()); }
    void ShowMoney(bool refused);

    int _Money = 0;
    int _CurrentItem = 0;
};
