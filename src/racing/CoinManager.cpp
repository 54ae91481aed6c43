/*
 * Keeps two sums in step: the stored purse of gold pieces and the board coins this run has earned.
 * Each change updates the purse, saves it, tells the CoinsUpdated listeners, then adjusts the big
 * value and redraws both texts.
 */
#include "racing/CoinManager.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"

RacingNotification<int> CoinManager::CoinsUpdated;

void CoinManager::OnSingletonAwake() {
    coin_num = 0.0;
    coin_unit = 0;
    _coins = engine().HasPrefs() ? engine().prefs().GetInt(CoinsKey, initialCoins) : initialCoins;
}

void CoinManager::StoreCoins() {
    if (!engine().HasPrefs()) {
        return;
    }
    engine().Guarded([&] { engine().prefs().SetInt(CoinsKey, _coins); });
}

// Three pieces at level 12 add 3 to the purse and 3 × 12 × 80 = 2880 to the run. A level below 1
// counts as 1, so a piece is never worth nothing.
void CoinManager::AddCoins(int amount) {
    _coins += amount;
    _RunPieces += amount;
    StoreCoins();
    CoinsUpdated.Raise(_coins);
    double value = static_cast<double>(amount) * std::max(PlayerData::LastLevelUnlocked, 1) *
                   CoinsPerPieceAndLevel;
    int unit = 0;
    Helper::FixUnit(value, unit);
    Helper::AddValue(coin_num, coin_unit, value, unit);
    ShowEarnings();
}

// Mirrors AddCoins at the present level, so it undoes an equal addition only while
// LastLevelUnlocked stays the same.
void CoinManager::RemoveCoins(int amount) {
    _coins -= amount;
    _RunPieces -= amount;
    StoreCoins();
    CoinsUpdated.Raise(_coins);
    double value = static_cast<double>(amount) * std::max(PlayerData::LastLevelUnlocked, 1) *
                   CoinsPerPieceAndLevel;
    int unit = 0;
    Helper::FixUnit(value, unit);
    Helper::MinusValue(coin_num, coin_unit, value, unit, coin_num, coin_unit);
    ShowEarnings();
}

std::string CoinManager::EarningsText() const {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        return app->AppendFromUnit(coin_num, coin_unit, true);
    }
    return std::to_string(static_cast<long long>(coin_num));
}

void CoinManager::ShowEarnings() {
    const std::string text = EarningsText();
    if (UIText* t = coinTextInSuccess.get()) {
        t->text = text;
    }
    if (UIText* t = coinInMainUI.get()) {
        t->text = text;
    }
}
