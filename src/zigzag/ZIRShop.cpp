/*
 * Loads the garage's cars from a table and lets the player buy and choose among them. The
 * preferences are the lasting record, and the members are a copy used for drawing. Start reads the
 * balance and the choice, then Redraw refreshes each lock state from the store before it colours
 * the buttons. A press goes to BuyItem, which passes a car that is already unlocked on to
 * SelectItem.
 */
#include "zigzag/ZIRShop.h"

#include "engine/Engine.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/DataTableReader.h"
#include "platform/PreferenceBatch.h"

bool ZIRShop::LoadItems(const std::string& path, std::vector<ShopItem>& items, std::string& error) {
    DataTableReader table(path);
    // Rows gather in a local list that replaces the caller's only at the very end, after the last
    // check.
    std::vector<ShopItem> read;
    if (table.Open("_ShopItems")) {
        for (size_t row = 0; row < table.RowCount() && table.ok(); ++row) {
            ShopItem item;
            table.Text(row, "itemKey", item.itemKey);
            table.Int(row, "costToUnlock", 0, 1000000000, item.costToUnlock);
            table.Int(row, "lockState", 0, 1, item.lockState);
            table.Int(row, "carLevel", 1, 40, item.carLevel);
            if (table.ok() && item.itemKey.empty()) {
                table.Fail(row, "itemKey", "is empty");
            }
            read.push_back(item);
        }
        if (table.ok() && read.empty()) {
            table.FailFile("has no cars");
        }
    }
    if (!table.ok()) {
        error = table.Error();
        return false;
    }
    items = std::move(read);
    return true;
}

void ZIRShop::Start() {
    IPreferenceStore& prefs = engine().prefs();
    _Money = prefs.GetInt(moneyKey, 0);
    _CurrentItem = prefs.GetInt(selectionKey, 0);
    ShowMoney(false);
    Redraw();
}

// The range check comes first, so an index outside the list answers false instead of reading past
// the vector.
bool ZIRShop::IsUnlocked(int n) const {
    return Valid(n) && shopItems[n].lockState >= 1;
}

void ZIRShop::ShowMoney(bool refused) {
    if (UIText* text = moneyText.get()) {
        text->text = std::to_string(_Money) + moneyTextSuffix;
        text->color = refused ? errorColor : moneyColor;
    }
}

void ZIRShop::Redraw() {
    IPreferenceStore& prefs = engine().prefs();
    for (ShopItem& item : shopItems) {
        item.lockState = prefs.GetInt(item.itemKey, item.lockState);
        if (UIImage* button = item.itemButton.get()) {
            button->color = unselectedColor;
        }
        const bool locked = item.lockState < 1;
        if (GameObject* price = item.textPrice.get()) {
            price->SetActive(locked);
        }
        if (UIText* text = item.priceText.get(); text && locked) {
            text->text = std::to_string(item.costToUnlock) + moneyTextSuffix;
        }
    }
    // A stored choice can lie outside the list, for instance when no cars were loaded; then no
    // button is lit.
    if (Valid(_CurrentItem)) {
        if (UIImage* button = shopItems[_CurrentItem].itemButton.get()) {
            button->color = selectedColor;
        }
    }
}

void ZIRShop::BuyItem(int n) {
    if (!Valid(n)) {
        return;
    }
    IPreferenceStore& prefs = engine().prefs();
    ShopItem& item = shopItems[n];
    if (IsUnlocked(n)) {
        SelectItem(n);
        return;
    }
    // The money may have grown since the garage opened: the save holds the balance.
    _Money = prefs.GetInt(moneyKey, 0);
    if (_Money < item.costToUnlock) {
        ShowMoney(true);
        return;
    }
    // The flag turns true only after Commit returns, so the members follow only a purchase that
    // got that far; otherwise the old balance is shown in the error colour. With 12000 in hand and
    // a price of 10000, both the save and _Money end at 2000.
    bool stored = false;
    engine().Guarded([&] {
        PreferenceBatch purchase(&prefs);
        prefs.SetInt(item.itemKey, 1);
        prefs.SetInt(moneyKey, _Money - item.costToUnlock);
        prefs.SetInt(selectionKey, n);
        purchase.Commit();
        stored = true;
    });
    if (stored) {
        item.lockState = 1;
        _Money -= item.costToUnlock;
        _CurrentItem = n;
    }
    ShowMoney(!stored);
    Redraw();
}

void ZIRShop::SelectItem(int n) {
    if (!IsUnlocked(n)) {
        return;
    }
    _CurrentItem = n;
    engine().Guarded([&] { engine().prefs().SetInt(selectionKey, n); });
    Redraw();
}
