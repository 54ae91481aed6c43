/*
 * Builds two JSON objects for the headless dump, one from PlayerData's static fields and one from
 * the row counts of GameData::Assets(). Both are snapshots taken at the call and change no game
 * state.
 */
#include "foundation/FoundationDump.h"

#include "foundation/GameData.h"
#include "foundation/PlayerData.h"

namespace {
// Keeps the pair as stored, without scaling: 1.5 with unit 2 stays value 1.5, unit 2. A float
// argument is widened to double, so 0.1f would print as 0.10000000149011612.
nlohmann::json Big(double value, int unit) {
    return {{"value", value}, {"unit", unit}};
}
}  // namespace

nlohmann::json PlayerDataDump() {
    using P = PlayerData;
    // Becomes an object because each entry is a pair starting with a string; one entry of another
    // shape would turn the whole list into an array.
    return {
        {"Coins", Big(P::Coins, P::CoinUnit)},
        {"Coca", Big(P::Coca, P::CocaUnit)},
        {"Diamonds", P::Diamonds},
        {"Level", P::Level},
        {"Exp", P::Exp},
        {"LastLevelUnlocked", P::LastLevelUnlocked},
        {"TotalTimeSpeedUp", P::TotalTimeSpeedUp},
        {"TotalTimeMultiRewardCoins", P::TotalTimeMultiRewardCoins},
        {"TotalTimeFlightMultiRewardCoins", P::TotalTimeFlightMultiRewardCoins},
        {"_LastNumberTurnSpin", P::_LastNumberTurnSpin},
        {"_LastTimeOnline", P::_LastTimeOnline},
        {"_LastTimeSpinLucky", P::_LastTimeSpinLucky},
        {"_LastTimeWatchAdsForFreeDiamonds", P::_LastTimeWatchAdsForFreeDiamonds},
        {"_LastTimeAppearBonusReward", P::_LastTimeAppearBonusReward},
        {"_LastTimeMultiRewardCoins", P::_LastTimeMultiRewardCoins},
        {"_LastTimeFlightMultiRewardCoins", P::_LastTimeFlightMultiRewardCoins},
        {"DefaultLanguage", P::DefaultLanguage},
        {"ShowCarLv", P::ShowCarLv},
        {"ShopItemProfitPercent", P::ShopItemProfitPercent},
        {"TutorialId", P::TutorialId},
        {"HasFlightTime", P::HasFlightTime},
        {"_LastCoinSaved", Big(P::_LastCoinSaved, P::_LastCoinUnitSaved)},
        {"_LastCocaSaved", Big(P::_LastCocaSaved, P::_LastCocaUnitSaved)},
    };
}

nlohmann::json DataTableCounts() {
    // Starts as an object so that an empty list would give {} and not null.
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& [asset, rows] : GameData::Assets().RowCounts()) {
        counts[asset] = rows;
    }
    return counts;
}
