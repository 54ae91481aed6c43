// ChallengeLaunch: what the board and the challenges hand each other through the save.
// A challenge leaves its win under a pair of keys (a big value's mantissa and unit) or,
// for the swing flight, as gems; the board collects them when it starts again.
//
// A win is added to what is still waiting, never put in its place, so a second win
// before the board collected the first one pays both. A waiting value that is not a
// number, infinite, negative, or of a unit beyond the unit table is left as stored and
// reported, never credited.
#pragma once

#include <string>

class IPreferenceStore;

class ChallengeLaunch {
public:
    static constexpr const char* RacingCoinKey = "RacingCoin";
    static constexpr const char* RacingUnitKey = "RacingUnit";
    static constexpr const char* Mode3CoinKey = "Mode3Coin";
    static constexpr const char* Mode3UnitKey = "Mode3Unit";
    static constexpr const char* GemScoreKey = "highestGemScore";

    struct Coins {
        double value = 0.0;
        int unit = 0;
    };

    // The coins waiting under the pair of keys; false when none wait or the stored pair
    // cannot be paid (logged).
    static bool ReadCoins(const IPreferenceStore& store, const char* coinKey, const char* unitKey,
                          Coins& out);
    // A challenge's coin win, added to what already waits under the pair of keys.
    static void AddCoins(IPreferenceStore& store, const char* coinKey, const char* unitKey,
                         double value, int unit);
    // The gems waiting from the last flight; false when none wait or the stored count
    // cannot be paid (logged).
    static bool ReadGems(const IPreferenceStore& store, int& gems);

    // The challenge scene the board left for last (empty before the first visit of the
    // run). Kept for the dump.
    static const std::string& LastVisited() { return _LastVisited; }
    static void SetLastVisited(const std::string& scene) { _LastVisited = scene; }

private:
    static bool IsPayable(double value, int unit);
    static std::string _LastVisited;
};
