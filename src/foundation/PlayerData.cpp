/*
 * Holds the player's progress in static fields and moves it to and from a key-value preference
 * store. Load fills the fields from the store or from defaults, and the Save methods write them
 * back. The coin and coca balances also keep a copy of what was last saved, which decides whether
 * a write is needed. Credits of coins and diamonds work inside a PreferenceBatch and register a
 * callback that restores the memory if the batch is undone. Load has to run before saving, or the
 * starting values are compared and written instead of the player's own.
 */
#include "foundation/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "foundation/Helper.h"
#include "foundation/LanguageEnums.h"
#include "foundation/NumberText.h"
#include "platform/IPreferenceStore.h"
#include "platform/PreferenceBatch.h"

namespace {

// These strings are the save format: with a changed key, an existing save reads as the default for
// that value.
const char* const kCoins = "PlayerCoins";
const char* const kCoinsUnit = "PlayerCoinsUnit";
const char* const kCoca = "PlayerCoca";
const char* const kCocaUnit = "PlayerCocaUnit";
const char* const kDiamonds = "PlayerDiamonds";
const char* const kLevel = "PlayerLevel";
const char* const kLevelUnlocked = "PlayerLevelUnlocked";
const char* const kTime = "PlayerTime";
const char* const kTotalTimeMultiRewardCoins = "PlayerTotalTimeMultiRewardCoins";
const char* const kExp = "PlayerExp";
const char* const kShopTotalBuyTimeSaved = "ShopTotalBuyTimeSaved";
// A key that ends in a hyphen is a prefix: IndexKey turns it into "ShopBuyTimeItem-3" for car
// level 3.
const char* const kShopBuyTimeItem = "ShopBuyTimeItem-";
const char* const kTimeOnline = "PlayerTimeOnline";
const char* const kTimeSpin = "PlayerTimeSpin";
const char* const kNumberTurnSpin = "PlayerNumberTurnSpin";
const char* const kTimeWatchAdsFreeDiamonds = "PlayerTimeWatchAdsFreeDiamonds";
const char* const kAppearBonus = "PlayerAppearBonus";
const char* const kMultiRewardCoins = "PlayerMultiRewardCoins";
const char* const kTutorialId = "TutorialId-";
const char* const kLanguage = "PlayerLanguage";
const char* const kFlightMultiRewardCoins = "PlayerFlightMultiRewardCoins";
const char* const kTotalTimeFlightMultiRewardCoins = "PlayerTotalTimeFlightMultiRewardCoins";
const char* const kShowCarLv = "ShowCarLv";
const char* const kItemStatic = "ItemStatic-";
const char* const kItemMoving = "ItemMoving-";
const char* const kTotalItemMoving = "PlayerTotalItemMoving";

// The default balances are texts because ReadBalance uses them both as the store's default and as
// input for the same parser.
const char* const kDefaultCoins = "5000";
const char* const kDefaultCoca = "0";
constexpr int kDefaultTurnSpin = 3;
// Far above any car table; a damaged count must not make the load read for ever.
constexpr int kMaxShopEntries = 1024;

// Only borrowed: the store must outlive its binding. Null means that the engine's store is used,
// if there is one.
IPreferenceStore* g_Bound = nullptr;

// The hyphen between the numbers keeps cells apart: column 1, row 12 ends in "1-12" and column 11,
// row 2 in "11-2".
std::string CellKey(const char* prefix, int xColumn, int yRow) {
    return prefix + std::to_string(xColumn) + "-" + std::to_string(yRow);
}

std::string IndexKey(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// Saves without a store would silently lose progress, so say it once.
IPreferenceStore* WritableStore() {
    IPreferenceStore* store = PlayerData::Store();
    // The flag is never reset, so the error is logged once per run.
    static bool reported = false;
    if (!store && !reported) {
        reported = true;
        Log::Error("[Player Data] No preference store is bound; progress is not saved.");
    }
    return store;
}

int ReadInt(const char* key, int defaultValue) {
    // Reads ask Store directly, not WritableStore, so a missing store gives the default without
    // logging an error.
    IPreferenceStore* store = PlayerData::Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

int ReadInt(const std::string& key, int defaultValue) {
    return ReadInt(key.c_str(), defaultValue);
}

std::string ReadString(const char* key, const std::string& defaultValue) {
    IPreferenceStore* store = PlayerData::Store();
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

void WriteInt(const std::string& key, int value) {
    if (IPreferenceStore* store = WritableStore()) {
        store->SetInt(key, value);
    }
}

void WriteString(const std::string& key, const std::string& value) {
    if (IPreferenceStore* store = WritableStore()) {
        store->SetString(key, value);
    }
}

// An amount and its unit are one value: stored together, a stop between the two writes
// cannot leave the amount of one unit under another (1.2 of the next unit read as 1.2 of
// the old one). A refused write throws before the caller notes the value as saved.
void WriteBalance(const char* amountKey, double amount, bool amountChanged, const char* unitKey,
                  int unit, bool unitChanged) {
    // Only a change of both keys needs grouping; a lone write cannot split the pair, so the batch
    // then gets no store.
    PreferenceBatch balance(amountChanged && unitChanged ? WritableStore() : nullptr);
    if (amountChanged) {
        WriteString(amountKey, NumberText::General(amount));
    }
    if (unitChanged) {
        WriteInt(unitKey, unit);
    }
    balance.Commit();
}

// A balance that does not read back as a finite amount of 0 or more is damaged; the
// first-start amount is the least surprising place to restart from.
double ReadBalance(const char* key, const char* defaultText) {
    const std::string text = ReadString(key, defaultText);
    double value = 0.0;
    // TryParse already refuses infinities and NaN, so only the sign is left to check. Both "abc"
    // and "-5" end in the fallback.
    if (NumberText::TryParse(text, value) && value >= 0.0) {
        return value;
    }
    double fallback = 0.0;
    NumberText::TryParse(defaultText, fallback);
    Log::Warning(std::string("[Player Data] The stored value of ") + key + " (\"" + text +
                 "\") is not a number; using " + defaultText + ".");
    return fallback;
}

// The whole part, truncated toward zero, compared without a 32-bit cast that would be
// undefined for a far too large mantissa.
bool WholePartDiffers(double a, double b) {
    // 7.2 and 7.9 count as the same here, while 7.9 and 8.0 differ.
    return std::trunc(a) != std::trunc(b);
}

// Income inside one whole coin has waited long enough. A clock that went back (a new
// engine) says nothing of how long it waited, so it is written.
bool CoinSaveOverdue() {
    // The time runs from the last write attempt or from Load, not from the moment the income
    // arrived.
    const double since = Time::unscaledTime() - PlayerData::_LastCoinSavedAt;
    return since >= PlayerData::CoinSaveSeconds || since < 0.0;
}

// Writes the coin pair as asked and notes what the save now holds.
void WriteCoins(bool amount, bool unit) {
    if (!amount && !unit) {
        return;
    }
    // Noted before the write: a refusing store is asked again after the next interval,
    // not on every frame.
    PlayerData::_LastCoinSavedAt = Time::unscaledTime();
    WriteBalance(kCoins, PlayerData::Coins, amount, kCoinsUnit, PlayerData::CoinUnit, unit);
    // If the write throws, these two lines are skipped, so the change still counts as unsaved and
    // a later save tries again.
    PlayerData::_LastCoinSaved = amount ? PlayerData::Coins : PlayerData::_LastCoinSaved;
    // When `unit` is false the callers have already found both units equal, so this assignment
    // changes nothing.
    PlayerData::_LastCoinUnitSaved = PlayerData::CoinUnit;
}

bool IsCreditable(double quantity, std::int32_t unit) {
    // Zero is accepted; NaN and infinities are kept out because, once added, they would spoil the
    // whole balance.
    return std::isfinite(quantity) && quantity >= 0.0 && unit >= 0;
}

// Guards the index into TutorialId: valid ids run from 0 to NumberTutorialIds - 1.
bool IsTutorialIdValid(int id) {
    if (id >= 0 && id < PlayerData::NumberTutorialIds) {
        return true;
    }
    Log::Error("[Player Data] Unknown tutorial id " + std::to_string(id) + ".");
    return false;
}

}  // namespace

// The balances, levels and counters start at the defaults Load uses for missing keys, so code that
// runs before Load sees a new player.
double PlayerData::Coins = 5000.0;
std::int32_t PlayerData::CoinUnit = 0;
double PlayerData::Coca = 0.0;
std::int32_t PlayerData::CocaUnit = 0;
std::int32_t PlayerData::Diamonds = 0;
std::int32_t PlayerData::Level = 1;
std::int32_t PlayerData::Exp = 0;
std::int32_t PlayerData::LastLevelUnlocked = 1;
std::int32_t PlayerData::TotalTimeSpeedUp = 0;
std::int32_t PlayerData::TotalTimeMultiRewardCoins = 0;
std::int32_t PlayerData::TotalTimeFlightMultiRewardCoins = 0;
std::int32_t PlayerData::_LastNumberTurnSpin = kDefaultTurnSpin;
std::string PlayerData::_LastTimeOnline;
std::string PlayerData::_LastTimeSpinLucky = "01/01/2000";
std::string PlayerData::_LastTimeWatchAdsForFreeDiamonds = "01/01/2000";
std::string PlayerData::_LastTimeAppearBonusReward = "01/01/2000";
std::string PlayerData::_LastTimeMultiRewardCoins = "01/01/2000";
std::string PlayerData::_LastTimeFlightMultiRewardCoins = "01/01/2000";
std::string PlayerData::DefaultLanguage = "en";
std::int32_t PlayerData::ShowCarLv = 0;
std::vector<std::int32_t> PlayerData::ShopItemProfitPercent;
// Full length from the start, so a tutorial check made before Load reads 0, which means not
// completed.
std::vector<std::int32_t> PlayerData::TutorialId(PlayerData::NumberTutorialIds, 0);
// Neither Load nor the Save methods below touch this flag.
bool PlayerData::HasFlightTime = false;
// These copies describe the store, not the game. Whoever writes a balance must update them too, or
// later saves compare against the wrong amount.
double PlayerData::_LastCoinSaved = 5000.0;
std::int32_t PlayerData::_LastCoinUnitSaved = 0;
double PlayerData::_LastCoinSavedAt = 0.0;
double PlayerData::_LastCocaSaved = 0.0;
std::int32_t PlayerData::_LastCocaUnitSaved = 0;

void PlayerData::Bind(IPreferenceStore* store) {
    g_Bound = store;
}

IPreferenceStore* PlayerData::Store() {
    // An explicitly bound store wins over the engine's. The choice is made anew at each call, so
    // Bind takes effect at once; null means that neither exists.
    if (g_Bound) {
        return g_Bound;
    }
    Engine* engine = Engine::Current();
    return engine && engine->HasPrefs() ? &engine->prefs() : nullptr;
}

// Only reads: where a damaged balance is replaced by its default, the stored text stays until a
// later save overwrites it.
void PlayerData::Load() {
    const std::string never = Helper::GetDefaultUTCTimeString();
    Coins = ReadBalance(kCoins, kDefaultCoins);
    CoinUnit = ReadInt(kCoinsUnit, 0);
    LastLevelUnlocked = ReadInt(kLevelUnlocked, 1);
    Diamonds = ReadInt(kDiamonds, 0);
    Coca = ReadBalance(kCoca, kDefaultCoca);
    CocaUnit = ReadInt(kCocaUnit, 0);
    Level = ReadInt(kLevel, 1);
    TotalTimeSpeedUp = ReadInt(kTime, 0);
    TotalTimeMultiRewardCoins = ReadInt(kTotalTimeMultiRewardCoins, 0);
    Exp = ReadInt(kExp, 0);

    // Without this, a second Load would append its entries after the old ones.
    ShopItemProfitPercent.clear();
    int bought = ReadInt(kShopTotalBuyTimeSaved, 0);
    if (bought > kMaxShopEntries) {
        Log::Warning("[Player Data] ShopTotalBuyTimeSaved is " + std::to_string(bought) +
                     "; reading the first " + std::to_string(kMaxShopEntries) + " entries.");
        bought = kMaxShopEntries;
    }
    // A negative count needs no check of its own, since the loop then does not run.
    for (int i = 0; i < bought; ++i) {
        ShopItemProfitPercent.push_back(ReadInt(IndexKey(kShopBuyTimeItem, i), 0));
    }

    // This has to follow the balance reads. With the copies equal to the fresh values, the next
    // save finds nothing to write until something changes.
    _LastCocaSaved = Coca;
    _LastCocaUnitSaved = CocaUnit;
    _LastCoinSaved = Coins;
    _LastCoinUnitSaved = CoinUnit;
    _LastCoinSavedAt = Time::unscaledTime();

    // A missing online time becomes the current UTC time, unlike the other times here, which fall
    // back to the fixed default text.
    _LastTimeOnline = ReadString(kTimeOnline, Helper::GetUtcTimeString());
    _LastTimeSpinLucky = ReadString(kTimeSpin, never);
    _LastNumberTurnSpin = ReadInt(kNumberTurnSpin, kDefaultTurnSpin);
    _LastTimeWatchAdsForFreeDiamonds = ReadString(kTimeWatchAdsFreeDiamonds, never);
    _LastTimeAppearBonusReward = ReadString(kAppearBonus, never);
    _LastTimeMultiRewardCoins = ReadString(kMultiRewardCoins, never);

    TutorialId.clear();
    for (int i = 0; i < NumberTutorialIds; ++i) {
        TutorialId.push_back(ReadInt(IndexKey(kTutorialId, i), 0));
    }

    // A stored choice wins; the device language counts only while none is stored.
    DefaultLanguage = ReadString(kLanguage, LanguageEnums::GetLanguageDevice());
    _LastTimeFlightMultiRewardCoins = ReadString(kFlightMultiRewardCoins, never);
    TotalTimeFlightMultiRewardCoins = ReadInt(kTotalTimeFlightMultiRewardCoins, 0);
    ShowCarLv = ReadInt(kShowCarLv, 0);
}

// With 100.2 saved, 100.9 waits until CoinSaveSeconds have passed, while 101.0 is written at once.
// A change of unit does not wait either.
void PlayerData::SaveCoins() {
    const bool wholePart = WholePartDiffers(Coins, _LastCoinSaved);
    const bool overdue = Coins != _LastCoinSaved && CoinSaveOverdue();
    WriteCoins(wholePart || overdue, CoinUnit != _LastCoinUnitSaved);
}

// Ignores the interval and uses a finer threshold: with 1.5 saved, 1.5004 is skipped and 1.502 is
// written.
void PlayerData::SaveCoins3f() {
    WriteCoins(std::fabs(_LastCoinSaved - Coins) >= 0.001, CoinUnit != _LastCoinUnitSaved);
}

// Writes on any difference, with neither threshold nor interval, and does nothing when the save
// already matches.
void PlayerData::SaveCoinsExact() {
    WriteCoins(Coins != _LastCoinSaved, CoinUnit != _LastCoinUnitSaved);
}

// Adds the reward in memory and writes it as part of `paid`. False means refused with nothing
// changed. A store that fails to write shows as a PreferenceStoreError, thrown on after the old
// balance is back, so the caller must handle both outcomes.
bool PlayerData::CreditCoins(double quantity, std::int32_t unit, PreferenceBatch& paid) {
    if (!IsCreditable(quantity, unit)) {
        Log::Error("[Player Data] Refused a credit of " + NumberText::General(quantity) +
                   " coins at unit " + std::to_string(unit) + ".");
        return false;
    }
    // A reward the save does not take is not paid: the balance goes back to what the save
    // still holds, and the reward stays on offer.
    const double coins = Coins;
    const std::int32_t coinUnit = CoinUnit;
    const double saved = _LastCoinSaved;
    const std::int32_t unitSaved = _LastCoinUnitSaved;
    // Captures copies, not references, because the batch may call it after this method has
    // returned.
    auto putBack = [coins, coinUnit, saved, unitSaved] {
        Coins = coins;
        CoinUnit = coinUnit;
        _LastCoinSaved = saved;
        _LastCoinUnitSaved = unitSaved;
    };
    // The sum may end in another unit, so the unit is passed along with the amount and taken back
    // afterwards.
    int newUnit = CoinUnit;
    Helper::AddValue(Coins, newUnit, quantity, unit);
    CoinUnit = newUnit;
    // Registered before the write, so a later undo of the batch restores the balance too. A second
    // run does no harm, since it only assigns the same old values again.
    paid.OnUndone(putBack);
    // Both keys, whatever the dirty copies say: the reward is only paid once the save
    // holds this very balance.
    try {
        // The time is not put back on failure, so a refused credit also restarts the wait in
        // SaveCoins.
        _LastCoinSavedAt = Time::unscaledTime();
        WriteBalance(kCoins, Coins, true, kCoinsUnit, CoinUnit, true);
    } catch (const PreferenceStoreError&) {
        putBack();
        throw;
    }
    // Reached only when both writes went through; until then the copies still describe the old
    // save.
    _LastCoinSaved = Coins;
    _LastCoinUnitSaved = CoinUnit;
    return true;
}

// Follows the same pattern as CreditCoins, but with a single integer: there is no unit and no
// saved copy to restore.
bool PlayerData::CreditDiamonds(std::int32_t diamonds, PreferenceBatch& paid) {
    if (diamonds < 0) {
        Log::Error("[Player Data] Refused a credit of " + std::to_string(diamonds) + " diamonds.");
        return false;
    }
    const std::int32_t before = Diamonds;
    auto putBack = [before] { Diamonds = before; };
    // A damaged save may hold any count; the sum stays one the balance holds.
    const long long sum = static_cast<long long>(Diamonds) + diamonds;
    // The sum is formed in 64 bits and then capped, since signed 32-bit overflow is undefined:
    // 2147483600 + 100 becomes 2147483647.
    Diamonds = static_cast<std::int32_t>(
        std::min<long long>(sum, std::numeric_limits<std::int32_t>::max()));
    paid.OnUndone(putBack);
    try {
        SaveDiamonds();
    } catch (const PreferenceStoreError&) {
        putBack();
        throw;
    }
    return true;
}

// Has no time limit like that of SaveCoins: a change inside one whole unit stays in memory until
// the whole part or the unit changes.
void PlayerData::SaveCoca() {
    const bool amount = WholePartDiffers(Coca, _LastCocaSaved);
    const bool unit = CocaUnit != _LastCocaUnitSaved;
    WriteBalance(kCoca, Coca, amount, kCocaUnit, CocaUnit, unit);
    // The copy stays put when no amount was written, so small gains add up against the stored
    // value: with 3.2 saved, 3.6 is skipped and 4.1 is written.
    _LastCocaSaved = amount ? Coca : _LastCocaSaved;
    _LastCocaUnitSaved = CocaUnit;
    Log::Info("SaveCoca=> _LastCocaSaved:" + NumberText::General(_LastCocaSaved) +
              " _LastCocaUnitSaved:" + std::to_string(_LastCocaUnitSaved));
}

// Written without comparing to an earlier value, as are the plain fields in the methods below, so
// each call reaches the store.
void PlayerData::SaveDiamonds() {
    WriteInt(kDiamonds, Diamonds);
}
void PlayerData::SaveLevel() {
    WriteInt(kLevel, Level);
}
void PlayerData::SaveExp() {
    WriteInt(kExp, Exp);
}
void PlayerData::SaveUnlockItemLevel() {
    WriteInt(kLevelUnlocked, LastLevelUnlocked);
}
void PlayerData::SaveTime() {
    WriteInt(kTime, TotalTimeSpeedUp);
}
void PlayerData::SaveTotalTimeMultiRewardCoins() {
    WriteInt(kTotalTimeMultiRewardCoins, TotalTimeMultiRewardCoins);
}
void PlayerData::SaveTotalTimeFlightMultiRewardCoins() {
    WriteInt(kTotalTimeFlightMultiRewardCoins, TotalTimeFlightMultiRewardCoins);
}
void PlayerData::SaveLastTimeOnline() {
    WriteString(kTimeOnline, _LastTimeOnline);
}
void PlayerData::SaveLastTimeSpinLucky() {
    WriteString(kTimeSpin, _LastTimeSpinLucky);
}
void PlayerData::SaveNumberTurnSpin() {
    WriteInt(kNumberTurnSpin, _LastNumberTurnSpin);
}
void PlayerData::SaveLastTimeWatchAdsForFreeDiamonds() {
    WriteString(kTimeWatchAdsFreeDiamonds, _LastTimeWatchAdsForFreeDiamonds);
}
void PlayerData::SaveLastTimeAppearBonusReward() {
    WriteString(kAppearBonus, _LastTimeAppearBonusReward);
}
void PlayerData::SaveLastTimeMultiRewardCoins() {
    WriteString(kMultiRewardCoins, _LastTimeMultiRewardCoins);
}
void PlayerData::SaveLastTimeFlightMultiRewardCoins() {
    WriteString(kFlightMultiRewardCoins, _LastTimeFlightMultiRewardCoins);
}
void PlayerData::SaveDefaultLanguage() {
    WriteString(kLanguage, DefaultLanguage);
}
void PlayerData::SaveShowCarLv() {
    WriteInt(kShowCarLv, ShowCarLv);
}

void PlayerData::SaveTutorial(int id, bool isComplete) {
    if (!IsTutorialIdValid(id)) {
        return;
    }
    // Brings the public vector to its expected length, filling with 0, so that the index below is
    // in range.
    TutorialId.resize(NumberTutorialIds, 0);
    TutorialId[static_cast<size_t>(id)] = isComplete ? 1 : 0;
    WriteInt(IndexKey(kTutorialId, id), TutorialId[static_cast<size_t>(id)]);
}

bool PlayerData::IsTutorialCompleted(int id) {
    if (!IsTutorialIdValid(id) || static_cast<size_t>(id) >= TutorialId.size()) {
        return false;
    }
    // Only 1 counts as completed; any other stored number reads as not completed.
    return TutorialId[static_cast<size_t>(id)] == 1;
}

// The vector index is the car level and the value its purchase count. Skipped levels are filled
// with 0: with two entries, saving level 4 makes five. The skipped keys are not written, and Load
// gives 0 for them as well.
void PlayerData::SaveItemProfitCoefficient(int itemLevel, int numberBuy) {
    // The same limit as in Load, so an accepted level is never beyond what the next start reads.
    if (itemLevel < 0 || itemLevel >= kMaxShopEntries) {
        Log::Error("[Player Data] No purchase count for car level " + std::to_string(itemLevel) +
                   ".");
        return;
    }
    const size_t index = static_cast<size_t>(itemLevel);
    if (index < ShopItemProfitPercent.size()) {
        ShopItemProfitPercent[index] = numberBuy;
    } else {
        ShopItemProfitPercent.resize(index, 0);
        ShopItemProfitPercent.push_back(numberBuy);
        // Load reads only as many entries as this count says, so it must grow with the vector.
        // Written first, a stop before the next write leaves an entry that reads as 0, not one
        // that is never read.
        WriteInt(kShopTotalBuyTimeSaved, static_cast<int>(ShopItemProfitPercent.size()));
    }
    WriteInt(IndexKey(kShopBuyTimeItem, itemLevel), numberBuy);
}

int PlayerData::GetNumberBuyItemProfitCoefficient(int itemLevel) {
    // 0 stands both for a car never bought and for a level outside the list.
    if (itemLevel < 0 || static_cast<size_t>(itemLevel) >= ShopItemProfitPercent.size()) {
        return 0;
    }
    return ShopItemProfitPercent[static_cast<size_t>(itemLevel)];
}

void PlayerData::SaveItemStatic(int item_level, int xColumn, int yRow) {
    WriteInt(CellKey(kItemStatic, xColumn, yRow), item_level);
}

int PlayerData::LoadLevelItemStatic(int xColumn, int yRow) {
    // −1 tells a cell with nothing stored from one that holds level 0.
    return ReadInt(CellKey(kItemStatic, xColumn, yRow), -1);
}

void PlayerData::SaveItemMoving(int item_level, int xColumn, int yRow) {
    // The separate prefix lets the same column and row hold a static and a moving entry at once.
    WriteInt(CellKey(kItemMoving, xColumn, yRow), item_level);
}

int PlayerData::LoadItemMoving(int xColumn, int yRow) {
    return ReadInt(CellKey(kItemMoving, xColumn, yRow), -1);
}

// Stored apart from the ItemMoving keys and not derived from them, so the caller must keep the two
// in agreement.
void PlayerData::SaveTotalItemMoving(int value) {
    WriteInt(kTotalItemMoving, value);
}

int PlayerData::LoadTotalItemMoving() {
    return ReadInt(kTotalItemMoving, 0);
}
