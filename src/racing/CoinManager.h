// CoinManager: what one race has earned. The gold pieces picked up are counted in
// `Coins` (kept under "QUILB_COINS" for the car carousel); each piece also earns
// `LastLevelUnlocked` × 80 board coins for this run, held as a big value in
// (`coin_num`, `coin_unit`) until the run is handed back to the board. Idle gold pieces
// wait under this object.
//
// A run is handed back once: `MarkHandedBack` is stored in the same batch as the coins it
// pays, and after it the run has nothing more to give.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "foundation/Singleton.h"
#include "racing/RacingNotification.h"

class UIText;

class CoinManager : public Singleton<CoinManager> {
public:
    static constexpr const char* CoinsKey = "QUILB_COINS";
    static constexpr int CoinsPerPieceAndLevel = 80;

    static RacingNotification<int> CoinsUpdated;

    // ---- Settings -------------------------------------------------------------------------
    int initialCoins = 0;
    Ref<UIText> coinTextInSuccess;
    Ref<UIText> coinInMainUI;

    // ---- Run earnings ---------------------------------------------------------------------
    double coin_num = 0.0;
    int coin_unit = 0;

    int Coins() const { return _coins; }
    // Gold pieces picked up this run (the dump's gold count).
    int runPieces() const { return _RunPieces; }

    // ---- Operations -----------------------------------------------------------------------
    void AddCoins(int amount);
    void RemoveCoins(int amount);
    // The run's board coins have been handed back (or given up); nothing is paid again.
    bool handedBack() const { return _HandedBack; }
    void MarkHandedBack(bool handed) { _HandedBack = handed; }
    // The earnings as the panels show them.
    std::string EarningsText() const;

protected:
    void OnSingletonAwake() override;

private:
    void ShowEarnings();
    void StoreCoins();

    int _coins = 0;
    int _RunPieces = 0;
    bool _HandedBack = false;
};
