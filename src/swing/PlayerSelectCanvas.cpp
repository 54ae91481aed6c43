/*
 * Runs the shop where gems buy vehicle looks. Start prepares the labels, locks and button
 * listeners; after that a press arrives at CheckIfPlayerButton as the button object's name, is
 * turned back into a look number, and ends in a selection, a refusal or a purchase, with the panel
 * opened to say which. The display methods read the preference store again when called, so a
 * purchase writes the store first and refreshes the screen afterwards. GameVariables holds copies
 * of the saved values.
 */
#include "swing/PlayerSelectCanvas.h"

#include "app/AndroidBackButtonHandler.h"
#include "app/AppServices.h"
#include "app/ApplicationLanguage.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "platform/IAlert.h"
#include "platform/IPreferenceStore.h"
#include "platform/PreferenceBatch.h"
#include "swing/GameVariables.h"
#include "swing/ScreenFaderSingleton.h"
#include "swing/UIManagerSwing.h"

namespace {
void Write(const Ref<UIText>& label, const std::string& text) {
    if (UIText* t = label.get()) {
        t->text = text;
    }
}
}  // namespace

// Look 0 gives "Default_Player" and look 3 gives "NonDefaultPlayer3". SwingScene names the button
// objects with this method, which is what lets LookOfButton invert it.
std::string PlayerSelectCanvas::ButtonName(int look) {
    return look == 0 ? "Default_Player" : "NonDefaultPlayer" + std::to_string(look);
}

// Compares with each generated name instead of parsing digits, so "NonDefaultPlayer0" and
// "NonDefaultPlayer6" match nothing.
int PlayerSelectCanvas::LookOfButton(const std::string& name) {
    for (int look = 0; look < LookCount; ++look) {
        if (name == ButtonName(look)) {
            return look;
        }
    }
    return -1;
}

int PlayerSelectCanvas::Purse() const {
    return engine().HasPrefs() ? std::max(0, engine().prefs().GetInt("highestGemScore", 0)) : 0;
}

// Only the presence of the key counts: a look whose key holds 0 would still be owned.
bool PlayerSelectCanvas::Owns(int look) const {
    return engine().HasPrefs() && engine().prefs().HasKey(GameVariables::UnlockedKey(look));
}

void PlayerSelectCanvas::Start() {
    GameVariables::EnsureInitialised();
    SetGemText();
    engine().Guarded([&] {
        if (engine().HasPrefs()) {
            // Written before RefreshLocks reads the keys, so that a new save already owns the
            // default look.
            engine().prefs().SetInt(GameVariables::UnlockedKey(0), 1);
        }
    });
    ClosePanel();
    for (size_t i = 0; i < playerPurchaseButtons.size(); ++i) {
        UIButton* button = playerPurchaseButtons[i].get();
        if (!button) {
            continue;
        }
        const std::string name = button->gameObject().name();
        button->AddListener([this, name] { CheckIfPlayerButton(name); });
        if (i < priceTexts.size() && i < playerPrices.size()) {
            Write(priceTexts[i], std::to_string(playerPrices[i]));
        }
    }
    Write(titleText, ApplicationLanguage::Text_label_swing_looks);
    // Has to follow the loop above: it replaces the price of an owned look with the owned label,
    // and the reverse order would show the number again.
    RefreshLocks();
    ShowSelected();
    // Back is answered by AskBackToBoard while the shop is open; OnDestroy switches this handler
    // on again.
    if (auto* exitQuestion = engine().FindObjectOfType<AndroidBackButtonHandler>()) {
        exitQuestion->SetEnabled(false);
    }
}

void PlayerSelectCanvas::OnDestroy() {
    if (auto* exitQuestion = engine().FindObjectOfType<AndroidBackButtonHandler>(true)) {
        exitQuestion->SetEnabled(true);
    }
}

void PlayerSelectCanvas::Update() {
    if (Input::GetKeyUp(KeyCode::Back)) {
        AskBackToBoard();
    }
}

void PlayerSelectCanvas::SetGemText() {
    Write(playerSelectSceneGemText, "x" + std::to_string(Purse()));
}

void PlayerSelectCanvas::RefreshLocks() {
    for (size_t i = 0; i < buttonLockImages.size(); ++i) {
        UIImage* lock = buttonLockImages[i].get();
        if (!lock) {
            continue;
        }
        const bool owned = Owns(static_cast<int>(i));
        lock->texture = owned ? unlockSprite : lockSprite;
        if (owned && i < priceTexts.size()) {
            Write(priceTexts[i], ApplicationLanguage::Text_label_owned);
        }
    }
}

// Without a saved choice purchasedShip keeps its value. An index outside the picture list, such as
// 7 with six pictures, falls back to 0 for display, and the save is left as it is.
void PlayerSelectCanvas::ShowSelected() {
    if (engine().HasPrefs() && engine().prefs().HasKey("selectedPlayer")) {
        purchasedShip = engine().prefs().GetInt("selectedPlayer", 0);
    }
    if (purchasedShip < 0 || purchasedShip >= static_cast<int>(allPossibleShips.size())) {
        purchasedShip = 0;
    }
    if (UIImage* ship = currentShip.get(); ship && !allPossibleShips.empty()) {
        ship->texture = allPossibleShips[static_cast<size_t>(purchasedShip)];
    }
}

// Opens the panel through its canvas group. Blocking raycasts keeps presses off the shop buttons
// behind it until ClosePanel reverses the three settings.
void PlayerSelectCanvas::ShowWindow(const std::string& text, const std::string& priceLine,
                                    bool gemIcon) {
    Write(windowText, text);
    Write(minusPriceText, priceLine);
    if (UIImage* icon = purchaseWindowGemIcon.get()) {
        icon->gameObject().SetActive(gemIcon);
    }
    if (UICanvasGroup* group = cGroup.get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
        group->alpha = 1.0f;
    }
}

void PlayerSelectCanvas::CheckIfPlayerButton(const std::string& buttonName) {
    const int look = LookOfButton(buttonName);
    if (look < 0 || !engine().HasPrefs()) {
        return;
    }
    IPreferenceStore& store = engine().prefs();
    if (Owns(look)) {
        engine().Guarded([&] { store.SetInt("selectedPlayer", look); });
        GameVariables::selectedPlayer = look;
        ShowWindow(ApplicationLanguage::Text_description_swing_selected, "", false);
        ShowSelected();
        return;
    }
    const int price =
        look < static_cast<int>(playerPrices.size()) ? playerPrices[static_cast<size_t>(look)] : 0;
    const int purse = Purse();
    // A price equal to the purse is accepted: 50 gems buy a look for 50 and leave 0.
    if (purse < price) {
        Log::Info("no money for it son");
        ShowWindow(ApplicationLanguage::Text_description_swing_no_gems, "", false);
        ShowSelected();
        return;
    }
    bool bought = false;
    // The spent gems and the look they bought reach the save together.
    engine().Guarded([&] {
        PreferenceBatch purchase(&store);
        store.SetInt("highestGemScore", purse - price);
        store.SetInt("selectedPlayer", look);
        store.SetInt(GameVariables::UnlockedKey(look), 1);
        purchase.Commit();
        // Reached only if the writes and Commit did not throw, so the copies in GameVariables
        // change only after the save has.
        bought = true;
    });
    if (!bought) {
        return;
    }
    GameVariables::playerHighestGemScore = purse - price;
    GameVariables::selectedPlayer = look;
    GameVariables::playerUnlocked[look] = 1;
    ShowWindow(ApplicationLanguage::Text_description_swing_purchased, "- " + std::to_string(price),
               true);
    RefreshLocks();
    SetGemText();
    ShowSelected();
}

void PlayerSelectCanvas::ClosePanel() {
    if (UICanvasGroup* group = cGroup.get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
        group->alpha = 0.0f;
    }
}

// Leads back to the flight, because the fader's LoadPlayerSelect switches to SwingScene::kName
// when the shop is the active scene.
void PlayerSelectCanvas::BackMethod() {
    if (UIManagerSwing* ui = UIManagerSwing::Instance()) {
        ui->PlayButtonClickedSound();
    }
    ScreenFaderSingleton::Instance(engine()).FadeAndLoadPlayerSelectScene();
}

void PlayerSelectCanvas::AskBackToBoard() {
    IAlert* alert = AppServices::Alert();
    if (_AskingBack || !alert) {
        return;
    }
    _AskingBack = true;
    // The answer may come after this canvas is gone, so the callback holds a Ref and checks it.
    Ref<PlayerSelectCanvas> self(this);
    alert->Show({ApplicationLanguage::Text_label_Mode1,
                 ApplicationLanguage::Text_description_swing_back,
                 {ApplicationLanguage::Text_label_yes, ApplicationLanguage::Text_label_no}},
                [self](int button) {
                    PlayerSelectCanvas* canvas = self.get();
                    if (!canvas) {
                        return;
                    }
                    // Cleared for either answer so that Back can ask again. Button 0 is yes, by
                    // the order of the labels passed above.
                    canvas->_AskingBack = false;
                    if (button == 0) {
                        ScreenFaderSingleton::Instance(canvas->engine()).ReturnToBoard(0.0f);
                    }
                });
}
