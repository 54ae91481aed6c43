/*
 * Turns the state of the earning, speed-up and offline managers into JSON, one function for each.
 * The managers are looked up at call time, and a missing one gives null entries under the usual
 * keys, so a reader finds the same top-level shape either way. Amounts share the form made by
 * BigValue.
 */
#include "board/EconomyDump.h"

#include "board/EarningManager.h"
#include "board/OfflineManager.h"
#include "board/SpeedUpManager.h"
#include "foundation/ApplicationManager.h"
#include "foundation/NumberText.h"
#include "foundation/PlayerData.h"

namespace {
// Value and unit are given unformatted next to the text. Without an ApplicationManager the text is
// the bare number and does not show the unit.
nlohmann::json BigValue(double value, int unit, bool withDecimals) {
    std::string text = NumberText::General(value);
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        text = app->AppendFromUnit(value, unit, withDecimals);
    }
    return {{"value", value}, {"unit", unit}, {"text", text}};
}
}  // namespace

nlohmann::json EarningDump() {
    EarningManager* earning = EarningManager::Instance();
    if (!earning) {
        return {{"profitPerSec", nullptr},
                {"realProfitPerSec", nullptr},
                {"percentPlus", nullptr},
                {"cars", nullptr}};
    }
    return {
        {"profitPerSec", BigValue(earning->_ProfitPerSec, earning->_ProfitUnit, true)},
        {"realProfitPerSec", BigValue(earning->_RealProfitPerSec, earning->_RealProfitUnit, true)},
        {"percentPlus", earning->percentPlus},
        {"cars", earning->_DataInMining.size()}};
}

// The seconds come from PlayerData and are therefore reported even without a manager; the other
// two entries are then null, which is what a default-constructed json holds.
nlohmann::json SpeedUpDump() {
    SpeedUpManager* speedUp = SpeedUpManager::Instance();
    return {{"secondsLeft", PlayerData::TotalTimeSpeedUp},
            {"running", speedUp ? nlohmann::json(speedUp->IsReadyToUse) : nlohmann::json()},
            {"panelShown", speedUp ? nlohmann::json(speedUp->IsOpen()) : nlohmann::json()}};
}

nlohmann::json OfflineDump() {
    OfflineManager* offline = OfflineManager::Instance();
    if (!offline) {
        return {{"evaluated", nullptr}, {"secondsAway", nullptr}, {"shown", nullptr},
                {"revenue", nullptr},   {"doubled", nullptr},     {"collected", nullptr},
                {"credited", nullptr},  {"away", nullptr}};
    }
    // Stays null until the offer has been collected, which keeps "not credited yet" apart from a
    // credit of 0.
    nlohmann::json credited;
    if (offline->IsCollected()) {
        credited = BigValue(offline->CreditedValue(), offline->CreditedUnit(), false);
    }
    // The time away is given only once it has been evaluated; before that it is null, so it cannot
    // be mistaken for a measured absence.
    return {{"evaluated", offline->IsEvaluated()},
            {"secondsAway", offline->IsEvaluated() ? nlohmann::json(offline->SecondsAwayAtOffer())
                                                   : nlohmann::json(nullptr)},
            {"shown", offline->IsOpen()},
            {"revenue", BigValue(offline->PromisedValue(), offline->PromisedUnit(), false)},
            {"doubled", offline->IsWatchAdsCompleted},
            {"collected", offline->IsCollected()},
            {"credited", credited},
            {"away",
             {{"spinsRefilled", offline->AwayReport()._SpinsRefilled},
              {"bonusCarReady", offline->AwayReport()._BonusCarReady},
              {"multipliersEnded", offline->AwayReport()._MultipliersEnded}}}};
}
