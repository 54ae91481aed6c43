/*
 * Keeps the summed profit of the running cars and credits coins to the player. Registering or
 * unregistering a car changes the raw sum, and ApplyRealProfit then derives the real figure from
 * it and tells the HUD. The UpdateEarningCoins event takes the same path through Recompute, which
 * first refreshes percentPlus. Crediting is separate: SetCoins applies no multipliers, so an
 * amount that should have them must go through GetRealEarning beforehand.
 */
#include "board/EarningManager.h"

#include <cmath>

#include "base/Log.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Contains.h"
#include "foundation/Helper.h"
#include "foundation/NumberText.h"
#include "foundation/PlayerData.h"
#include "meta/EquipmentManager.h"
#include "meta/UIGameManager.h"

namespace {
// The earn-coins ability of the equipment; a board without equipment has no bonus.
float EarnCoinsAbility() {
    const EquipmentManager* equipment = EquipmentManager::Instance();
    return equipment ? equipment->GetPercents(EquipmentEnums::AbilityId::IncreaseEarnCoins) : 0.0f;
}
}  // namespace

void EarningManager::OnSingletonAwake() {
    _DataInMining.clear();
    // Kept in a member because OnSingletonDestroy passes the same callback to RemoveEvent.
    _UpdateEarningListener = [this](const std::any&) { Recompute(); };
    ActionManagerExtension::RegisterActionEvent(*this, ActionEnums::ActionID::UpdateEarningCoins,
                                                _UpdateEarningListener);
    Recompute();
}

void EarningManager::Update() {
    engine().Guarded([] { PlayerData::SaveCoins(); });
}

void EarningManager::OnSingletonDestroy() {
    // The board ends (a challenge, a restart): what the laps paid leaves exactly.
    engine().Guarded([] { PlayerData::SaveCoinsExact(); });
    // The callback captures `this`, so it must not stay registered beyond the manager; the bus
    // itself may already be gone when the scene ends.
    if (ActionEventDispatcher* bus = ActionEventDispatcher::Instance()) {
        bus->RemoveEvent(ActionEnums::ActionID::UpdateEarningCoins, _UpdateEarningListener);
    }
}

void EarningManager::RegisterData(const ItemNodeData& data) {
    _DataInMining.push_back(data);
    Helper::AddValue(_ProfitPerSec, _ProfitUnit, static_cast<double>(data.ProfitPerSec),
                     data.ProfitPerSecUnit);
    ApplyRealProfit();
}

// Entries are matched by level alone and one is removed per call: with two level 3 cars running,
// stopping one leaves the other listed. The amount subtracted comes from the argument, so it has
// to carry the profit that was registered. Without a match the sums stay as they are.
void EarningManager::UnRegisterData(const ItemNodeData& data) {
    for (auto it = _DataInMining.begin(); it != _DataInMining.end(); ++it) {
        if (it->Level != data.Level) {
            continue;
        }
        _DataInMining.erase(it);
        Helper::MinusValue(_ProfitPerSec, _ProfitUnit, static_cast<double>(data.ProfitPerSec),
                           data.ProfitPerSecUnit, _ProfitPerSec, _ProfitUnit);
        ApplyRealProfit();
        return;
    }
}

// The two timed multipliers add to each other, then act on the amount already raised by the
// ability. For 100 with p = 0.5, m = 1 and f = 1, v is 150 and the result 150 + 150 + 150 = 450.
// FixUnit then adjusts value and unit together.
void EarningManager::GetRealEarning(double& value, int& unit) const {
    const double p = static_cast<double>(percentPlus);
    const double m = static_cast<double>(Contains::MultiRewardCoins);
    const double f = static_cast<double>(Contains::FlightMultiRewardCoins);
    const double v = value + value * p;
    value = v + v * m + v * f;
    Helper::FixUnit(value, unit);
}

void EarningManager::UpdateEarning(double rawCoins, int unit) {
    SetCoins(rawCoins, unit);
}

void EarningManager::SetCoins(double quantity, int unit) {
    // A damaged amount would poison the balance for good; it is refused, the balance kept.
    if (!std::isfinite(quantity) || quantity < 0.0 || unit < 0) {
        Log::Error("[Earning Manager] Refused coins " + NumberText::General(quantity) +
                   " at unit " + std::to_string(unit));
        return;
    }
    int coinUnit = PlayerData::CoinUnit;
    Helper::AddValue(PlayerData::Coins, coinUnit, quantity, unit);
    PlayerData::CoinUnit = coinUnit;
    engine().Guarded([] { PlayerData::SaveCoins(); });
    // The heads-up display rewrites the balance when it hears this.
    if (ActionEventDispatcher* bus = ActionEventDispatcher::Instance()) {
        bus->PostEvent(ActionEnums::ActionID::RefreshUICoins);
    }
}

std::string EarningManager::GetProfitPerSec() const {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        return app->AppendFromUnit(_RealProfitPerSec, _RealProfitUnit, true);
    }
    return NumberText::General(_RealProfitPerSec);
}

void EarningManager::Recompute() {
    percentPlus = EarnCoinsAbility();
    ApplyRealProfit();
}

void EarningManager::ApplyRealProfit() {
    // Starts from the raw sum each time, because GetRealEarning multiplies in place and repeated
    // calls would otherwise compound the multipliers.
    _RealProfitPerSec = _ProfitPerSec;
    _RealProfitUnit = _ProfitUnit;
    GetRealEarning(_RealProfitPerSec, _RealProfitUnit);
    // The HUD shows the new profit at once, also when a car starts or stops running.
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->UpdateTextProfitPerSec();
    }
}
