/*
 * Decides whether a set of stored values is a game that can be run, and describes the first fault
 * found as a text. Check runs three passes in a fixed order: types, then ranges, then the board;
 * the later passes read fields that the earlier ones have vouched for. The key lists at the top
 * drive the type pass and much of the range pass. The level table supplies the highest level, the
 * open cells and the track slots, the car table the valid car levels.
 */
#include "app/SaveExportRules.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "foundation/ItemNodeGroupData.h"
#include "foundation/LevelData.h"
#include "foundation/NumberText.h"
#include "platform/DateTime.h"

namespace {

using Type = PreferenceValue::Type;

struct KeyRule {
    const char* key;
    Type type;
};

// Counts and amounts stored as whole numbers that are never negative.
constexpr std::array kCounts = {"PlayerCoinsUnit",
                                "PlayerCocaUnit",
                                "PlayerDiamonds",
                                "PlayerExp",
                                "PlayerTime",
                                "PlayerTotalTimeMultiRewardCoins",
                                "PlayerTotalTimeFlightMultiRewardCoins",
                                "ShopTotalBuyTimeSaved",
                                "PlayerNumberTurnSpin",
                                "ShowCarLv",
                                "PlayerTotalItemMoving"};

// Moments are kept as text; CheckRanges requires that DateTime can parse each one present.
constexpr std::array kMoments = {
    "PlayerTimeOnline",  "PlayerTimeSpin",         "PlayerTimeWatchAdsFreeDiamonds",
    "PlayerAppearBonus", "PlayerMultiRewardCoins", "PlayerFlightMultiRewardCoins"};

constexpr std::array kBalances = {"PlayerCoins", "PlayerCoca"};

constexpr std::array kSwitches = {"IsSoundOn", "IsMusicOn"};

constexpr std::array<KeyRule, 7> kOtherTypes = {{{"PlayerLevel", Type::Int},
                                                 {"PlayerLevelUnlocked", Type::Int},
                                                 {"PlayerLanguage", Type::String},
                                                 {"RacingCoin", Type::Float},
                                                 {"RacingUnit", Type::Int},
                                                 {"Mode3Coin", Type::Float},
                                                 {"Mode3Unit", Type::Int}}};

constexpr std::array kIntPrefixes = {"ItemStatic-", "ItemMoving-", "ShopBuyTimeItem-",
                                     "TutorialId-"};

const char* TypeName(Type type) {
    switch (type) {
        case Type::Int:
            return "a whole number";
        case Type::Float:
            return "a number";
        case Type::String:
            return "a text";
    }
    return "?";
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// The whole number of a key's text after its prefix; false unless it is plain digits.
bool ParseIndex(std::string_view text, int& out) {
    // At most six digits, so the result stays at or below 999999 and cannot overflow an int.
    // Refusing a leading zero gives each number one spelling: "0" and "10" pass, "05" does not.
    if (text.empty() || text.size() > 6 || (text.size() > 1 && text[0] == '0')) {
        return false;
    }
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + (c - '0');
    }
    return true;
}

// "ItemStatic-2-0" → column 2, row 0.
bool ParseCell(std::string_view key, std::string_view prefix, int& column, int& row) {
    // For "ItemStatic-2-0" the rest is "2-0", split at its first dash. A further dash, as in
    // "2-0-1", lands in the row text and fails there as a non-digit; a leading minus sign leaves
    // an empty column text. The caller must have checked the prefix.
    const std::string_view rest = key.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    return dash != std::string_view::npos && ParseIndex(rest.substr(0, dash), column) &&
           ParseIndex(rest.substr(dash + 1), row);
}

// Null means the key is not stored, which the range checks accept. The pointer refers into
// `values` and is valid only while that snapshot is unchanged.
const PreferenceValue* Find(const PreferenceSnapshot& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

std::string Expected(const std::string& key, Type type) {
    return key + " must be stored as " + TypeName(type);
}

std::string CellKey(const char* prefix, int column, int row) {
    return prefix + std::to_string(column) + "-" + std::to_string(row);
}

}  // namespace

SaveExportRules::SaveExportRules(const LevelData& levels, const ItemNodeGroupData& cars)
    : _Levels(levels), _Cars(cars) {}

// One matching key is enough, whatever its value. The keys of kSwitches do not match, so a save
// with only those two holds no game.
bool SaveExportRules::HoldsGame(const PreferenceSnapshot& values) {
    for (const auto& [key, value] : values) {
        if (StartsWith(key, "Player") || StartsWith(key, "ItemStatic-") ||
            StartsWith(key, "TutorialId-")) {
            return true;
        }
    }
    return false;
}

// The order matters: CheckRanges reads intValue or stringValue without looking at the type, and
// CheckBoard passes PlayerLevel to the tables without a range check of its own. A pass runs only
// while no fault has been found.
std::string SaveExportRules::Check(const PreferenceSnapshot& values) const {
    std::string fault = CheckTypes(values);
    if (fault.empty()) {
        fault = CheckRanges(values);
    }
    if (fault.empty()) {
        fault = CheckBoard(values);
    }
    return fault;
}

std::string SaveExportRules::CheckTypes(const PreferenceSnapshot& values) const {
    for (const auto& [key, value] : values) {
        // Starting from the value's own type makes an unknown key match itself and pass; only a
        // listed key or prefix changes what is wanted. No key is in two lists, so the order of the
        // loops does not matter.
        Type wanted = value.type;
        for (const char* count : kCounts) {
            wanted = key == count ? Type::Int : wanted;
        }
        for (const char* other : kSwitches) {
            wanted = key == other ? Type::Int : wanted;
        }
        for (const char* moment : kMoments) {
            wanted = key == moment ? Type::String : wanted;
        }
        for (const char* balance : kBalances) {
            wanted = key == balance ? Type::String : wanted;
        }
        for (const KeyRule& rule : kOtherTypes) {
            wanted = key == rule.key ? rule.type : wanted;
        }
        for (const char* prefix : kIntPrefixes) {
            wanted = StartsWith(key, prefix) ? Type::Int : wanted;
        }
        if (value.type != wanted) {
            return Expected(key, wanted);
        }
    }
    return "";
}

std::string SaveExportRules::CheckRanges(const PreferenceSnapshot& values) const {
    for (const char* count : kCounts) {
        const PreferenceValue* value = Find(values, count);
        if (value && value->intValue < 0) {
            return std::string(count) + " = " + std::to_string(value->intValue) + " is negative";
        }
    }
    for (const char* other : kSwitches) {
        const PreferenceValue* value = Find(values, other);
        if (value && value->intValue != 0 && value->intValue != 1) {
            return std::string(other) + " must be 0 or 1";
        }
    }
    for (const char* balance : kBalances) {
        const PreferenceValue* value = Find(values, balance);
        double amount = 0.0;
        if (!value) {
            continue;
        }
        // Infinity and NaN have to be refused here: NaN compares false with 0.0, so the sign test
        // below would let it through.
        if (!NumberText::TryParse(value->stringValue, amount) || !std::isfinite(amount)) {
            return std::string(balance) + " = \"" + value->stringValue + "\" is not a number";
        }
        if (amount < 0.0) {
            return std::string(balance) + " = " + value->stringValue + " is negative";
        }
    }
    for (const char* moment : kMoments) {
        const PreferenceValue* value = Find(values, moment);
        DateTime parsed;
        if (value && !DateTime::TryParse(value->stringValue, parsed)) {
            return std::string(moment) + " = \"" + value->stringValue + "\" is not a moment";
        }
    }
    for (const char* unit : {"RacingUnit", "Mode3Unit"}) {
        const PreferenceValue* value = Find(values, unit);
        if (value && value->intValue < 0) {
            return std::string(unit) + " is negative";
        }
    }
    for (const auto& [key, value] : values) {
        int index = 0;
        if (StartsWith(key, "TutorialId-")) {
            // 11 is the length of "TutorialId-". Ids 0 to 5 pass; "TutorialId-6" and
            // "TutorialId-05" are both refused.
            if (!ParseIndex(std::string_view(key).substr(11), index) || index > 5) {
                return key + " is no tutorial of the game";
            }
            if (value.intValue != 0 && value.intValue != 1) {
                return key + " must be 0 or 1";
            }
        }
        if (StartsWith(key, "ShopBuyTimeItem-") && value.intValue < 0) {
            return key + " is negative";
        }
    }
    if (const PreferenceValue* level = Find(values, "PlayerLevel")) {
        // Level 1 is the lowest; CheckBoard relies on this bound when it looks up cells and slots
        // for the level.
        if (level->intValue < 1 || level->intValue > _Levels.GetMaxLevel()) {
            return "PlayerLevel = " + std::to_string(level->intValue) +
                   " is no level of the level table (1 to " +
                   std::to_string(_Levels.GetMaxLevel()) + ")";
        }
    }
    if (const PreferenceValue* unlocked = Find(values, "PlayerLevelUnlocked")) {
        if (!IsCarLevel(unlocked->intValue)) {
            return "PlayerLevelUnlocked = " + std::to_string(unlocked->intValue) +
                   " is no level of the car table";
        }
    }
    return "";
}

bool SaveExportRules::IsCarLevel(int level) const {
    // A linear search by the Level field, so the table needs neither sorted nor gapless rows.
    for (const ItemNodeData& row : _Cars._ItemNodeDatas) {
        if (row.Level == level) {
            return true;
        }
    }
    return false;
}

bool SaveExportRules::IsCellOpen(int level, int column, int row) const {
    // As the board lays out its cells: up to four cells fill a 2 × 2 block; more fill
    // rows of MaxColumn, one cell after the other.
    const int cells = _Levels.GetMaxItemWithLevel(level);
    // Even a level with fewer than four cells opens the whole 2 × 2 block.
    if (cells <= 4) {
        return column >= 0 && column < 2 && row >= 0 && row < 2;
    }
    // Full rows first, held between 2 and MaxRow, then one more for a remainder. With 9 cells, 9 /
    // 4 gives 2 rows and the cell left over adds a third; with 5 cells, 1 is raised to 2 and
    // nothing is added.
    int rows = cells / MaxColumn;
    rows = rows < 2 ? 2 : (rows > MaxRow ? MaxRow : rows);
    if (cells - MaxColumn * rows >= 1 && rows < MaxRow) {
        ++rows;
    }
    // The last test cuts the final row short: with 9 cells, column 0 of row 2 is number 8 and
    // open, column 1 is number 9 and closed.
    return column >= 0 && column < MaxColumn && row >= 0 && row < rows &&
           column + MaxColumn * row < cells;
}

std::string SaveExportRules::CheckBoard(const PreferenceSnapshot& values) const {
    const PreferenceValue* levelValue = Find(values, "PlayerLevel");
    const int level = levelValue ? levelValue->intValue : 1;
    int running = 0;
    for (const auto& [key, value] : values) {
        const bool parked = StartsWith(key, "ItemStatic-");
        const bool moving = StartsWith(key, "ItemMoving-");
        if (!parked && !moving) {
            continue;
        }
        int column = 0;
        int row = 0;
        if (!ParseCell(key, parked ? "ItemStatic-" : "ItemMoving-", column, row) ||
            column >= MaxColumn || row >= MaxRow) {
            return key + " is no cell of the board";
        }
        // -1 marks a cell without a car, which is accepted on any cell of the board, open or not.
        if (value.intValue == -1) {
            continue;
        }
        if (!IsCarLevel(value.intValue)) {
            return key + " = " + std::to_string(value.intValue) + " is no level of the car table";
        }
        if (!IsCellOpen(level, column, row)) {
            return key + " holds a car on a cell that level " + std::to_string(level) +
                   " has not opened";
        }
        if (!moving) {
            continue;
        }
        ++running;
        // A running car needs its twin in the same cell: ItemMoving-2-0 = 7 passes only if
        // ItemStatic-2-0 is stored and is 7 as well.
        const PreferenceValue* home = Find(values, CellKey("ItemStatic-", column, row));
        if (!home || home->intValue != value.intValue) {
            return key + " = " + std::to_string(value.intValue) +
                   " runs another car than the one parked in its cell";
        }
    }
    const int slots = _Levels.GetMaxItemInPlayWithLevel(level);
    if (running > slots) {
        return std::to_string(running) + " cars run on the track, level " + std::to_string(level) +
               " has " + std::to_string(slots) + " slots";
    }
    return "";
}
