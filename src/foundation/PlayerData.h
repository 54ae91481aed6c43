// PlayerData: the player's progress, one set of statics mirrored in the preference store.
//
// Every change is followed at once by the save operation of the changed field (write-
// through); there is no global save. Load runs once at process start, before the first
// scene. The big balances are only rewritten when their whole part or unit changed (the
// dirty copies _LastCoinSaved…), since they change many times a second while cars run.
// Coins held back that way wait at most CoinSaveSeconds of the game's unscaled clock:
// SaveCoins then writes the exact balance, so a kill loses at most the last five seconds
// of lap income.
//
// A reward that is granted once and never offered again must not sit behind those
// checks: CreditCoins and CreditDiamonds write the exact balance into the caller's batch,
// beside whatever marks the reward as paid (see below).
//
// The store: Bind() chooses it (the host binds the save at start, a test binds its own
// memory store). Unbound, the running engine's store is used; with neither, reads give
// the first-start defaults and saves are skipped with an error line. A write the store
// refuses throws PreferenceStoreError out of the save; the engine reports it around the
// call-back that saved, and the dirty copy stays behind so the next save retries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IPreferenceStore;
class PreferenceBatch;

class PlayerData {
public:
    static constexpr int NumberTutorialIds = 6;  // TutorialId-0 … TutorialId-5
    // Longest time income inside one whole coin may wait for the save.
    static constexpr double CoinSaveSeconds = 5.0;

    static double Coins;
    static std::int32_t CoinUnit;
    static double Coca;
    static std::int32_t CocaUnit;
    static std::int32_t Diamonds;
    static std::int32_t Level;
    static std::int32_t Exp;
    static std::int32_t LastLevelUnlocked;
    static std::int32_t TotalTimeSpeedUp;
    static std::int32_t TotalTimeMultiRewardCoins;
    static std::int32_t TotalTimeFlightMultiRewardCoins;
    static std::int32_t _LastNumberTurnSpin;
    static std::string _LastTimeOnline;
    static std::string _LastTimeSpinLucky;
    static std::string _LastTimeWatchAdsForFreeDiamonds;
    static std::string _LastTimeAppearBonusReward;
    static std::string _LastTimeMultiRewardCoins;
    static std::string _LastTimeFlightMultiRewardCoins;
    static std::string DefaultLanguage;
    static std::int32_t ShowCarLv;
    static std::vector<std::int32_t> ShopItemProfitPercent;
    static std::vector<std::int32_t> TutorialId;
    static bool HasFlightTime;     // not stored
    static double _LastCoinSaved;  // not stored: the coin pair as last written
    static std::int32_t _LastCoinUnitSaved;
    // Not stored: the game's unscaled time of the last coin write.
    static double _LastCoinSavedAt;
    static double _LastCocaSaved;
    static std::int32_t _LastCocaUnitSaved;

    // The store every read and save goes to; null unbinds.
    static void Bind(IPreferenceStore* store);
    static IPreferenceStore* Store();

    static void Load();

    // Writes the amount when its whole part changed, or when it changed at all and
    // CoinSaveSeconds have passed since the last coin write; the unit when it changed.
    static void SaveCoins();
    // Writes the amount when it changed by 0.001 or more (pause, focus loss).
    static void SaveCoins3f();
    // Writes the amount when it changed at all (the board ends, and no frame of it will
    // write what the rules above still hold back).
    static void SaveCoinsExact();

    // A reward granted once (the offline profit, a rewarded advertisement, the rating, the
    // wheel, the bonus, the shop): credits it and writes the exact balance into `paid`, a
    // batch the caller has opened on Store() and commits once it has also written what
    // marks the reward as paid. The save then holds both or neither:
    //
    //   PreferenceBatch paid(PlayerData::Store());
    //   PlayerData::CreditCoins(value, unit, paid);
    //   PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
    //   PlayerData::SaveLastTimeOnline();
    //   paid.Commit();
    //
    // An amount that is not finite, or below 0, is refused with an error line: nothing
    // changes and the answer is false. When the save does not take the batch (a refused
    // write throws, as from every save), the balance is put back as the save holds it,
    // so the reward is not paid and stays on offer; the caller puts back its own mark the
    // same way (PreferenceBatch::OnUndone). Give the outermost batch: one inside another
    // commits only with it, and only the batch given here puts the balance back.
    static bool CreditCoins(double quantity, std::int32_t unit, PreferenceBatch& paid);
    // The sum stays within what the balance can hold.
    static bool CreditDiamonds(std::int32_t diamonds, PreferenceBatch& paid);

    static void SaveCoca();
    static void SaveDiamonds();
    static void SaveLevel();
    static void SaveExp();
    static void SaveUnlockItemLevel();
    static void SaveTime();
    static void SaveTotalTimeMultiRewardCoins();
    static void SaveTotalTimeFlightMultiRewardCoins();
    static void SaveLastTimeOnline();
    static void SaveLastTimeSpinLucky();
    static void SaveNumberTurnSpin();
    static void SaveLastTimeWatchAdsForFreeDiamonds();
    static void SaveLastTimeAppearBonusReward();
    static void SaveLastTimeMultiRewardCoins();
    static void SaveLastTimeFlightMultiRewardCoins();
    static void SaveDefaultLanguage();
    static void SaveShowCarLv();

    // Ids 0 … 5; any other id is refused with an error line (and reads as not completed).
    static void SaveTutorial(int id, bool isComplete);
    static bool IsTutorialCompleted(int id);

    static void SaveItemProfitCoefficient(int itemLevel, int numberBuy);
    static int GetNumberBuyItemProfitCoefficient(int itemLevel);

    // Board cells: −1 for an empty cell / no car out on the track.
    static void SaveItemStatic(int item_level, int xColumn, int yRow);
    static int LoadLevelItemStatic(int xColumn, int yRow);
    static void SaveItemMoving(int item_level, int xColumn, int yRow);
    static int LoadItemMoving(int xColumn, int yRow);
    static void SaveTotalItemMoving(int value);
    static int LoadTotalItemMoving();
};
