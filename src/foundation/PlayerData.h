// PlayerData: the player's progress, one set of statics mirrored in the preference store.
//
// Every change is followed at once by the save operation of the changed field (write-
// through); there is no global save. Load runs once at process start, before the first
// scene. The big balances are only rewritten when their whole part or unit changed (the
// dirty copies _LastCoinSaved…), since they change many times a second while cars run.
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

class PlayerData {
public:
    static constexpr int NumberTutorialIds = 6;  // TutorialId-0 … TutorialId-5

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
    static double _LastCoinSaved;  // not stored
    static std::int32_t _LastCoinUnitSaved;
    static double _LastCocaSaved;
    static std::int32_t _LastCocaUnitSaved;

    // The store every read and save goes to; null unbinds.
    static void Bind(IPreferenceStore* store);
    static IPreferenceStore* Store();

    static void Load();

    static void SaveCoins();
    static void SaveCoins3f();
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
