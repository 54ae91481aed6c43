/*
 * Passes challenge winnings to the board through the preference store. IsPayable is the shared
 * test for coins: ReadCoins leaves a bad stored pair alone, while AddCoins turns away a bad win
 * but replaces a bad stored total. The read methods clear nothing, so removing a paid amount is up
 * to the caller.
 */
#include "board/ChallengeLaunch.h"

#include <cmath>

#include "base/Log.h"
#include "foundation/GameData.h"
#include "foundation/Helper.h"
#include "foundation/NumberText.h"
#include "platform/IPreferenceStore.h"
#include "platform/PreferenceBatch.h"

std::string ChallengeLaunch::_LastVisited;

// The upper bound is inclusive: with a table of 10 rows, units 0 to 10 pass and 11 is refused.
bool ChallengeLaunch::IsPayable(double value, int unit) {
    const int unitRows = GameData::Assets().unit.GetSize();
    return std::isfinite(value) && value >= 0.0 && unit >= 0 && unit <= unitRows;
}

bool ChallengeLaunch::ReadCoins(const IPreferenceStore& store, const char* coinKey,
                                const char* unitKey, Coins& out) {
    const double value = store.GetFloat(coinKey, 0.0f);
    const int unit = store.GetInt(unitKey, 0);
    if (!IsPayable(value, unit)) {
        Log::Error(std::string("[Challenge] Refused the waiting coins \"") + coinKey + "\" " +
                   NumberText::General(value) + " at unit " + std::to_string(unit) +
                   "; they stay stored.");
        return false;
    }
    // Zero is a valid amount but leaves nothing to collect, so `out` stays untouched.
    if (!(value > 0.0)) {
        return false;
    }
    out.value = value;
    out.unit = unit;
    return true;
}

void ChallengeLaunch::AddCoins(IPreferenceStore& store, const char* coinKey, const char* unitKey,
                               double value, int unit) {
    if (!IsPayable(value, unit)) {
        Log::Error(std::string("[Challenge] Refused a win of ") + NumberText::General(value) +
                   " at unit " + std::to_string(unit) + " for \"" + coinKey + "\".");
        return;
    }
    double total = store.GetFloat(coinKey, 0.0f);
    int totalUnit = store.GetInt(unitKey, 0);
    if (!IsPayable(total, totalUnit)) {
        Log::Error(std::string("[Challenge] The waiting coins \"") + coinKey +
                   "\" were unreadable; the new win replaces them.");
        total = 0.0;
        totalUnit = 0;
    }
    Helper::AddValue(total, totalUnit, value, unit);
    // The mantissa and its unit only mean something together.
    PreferenceBatch win(&store);
    // The store keeps floats, so the sum is rounded to about seven significant digits.
    store.SetFloat(coinKey, static_cast<float>(total));
    store.SetInt(unitKey, totalUnit);
    win.Commit();
}

bool ChallengeLaunch::ReadGems(const IPreferenceStore& store, int& gems) {
    const int stored = store.GetInt(GemScoreKey, 0);
    if (stored < 0) {
        Log::Error("[Challenge] Refused " + std::to_string(stored) +
                   " gems of the last flight; they stay stored.");
        return false;
    }
    // A stored 0 is still written to `gems` although the result is false; only a negative count
    // leaves it unchanged.
    gems = stored;
    return stored >= 1;
}
