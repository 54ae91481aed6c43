// SaveInspection: looks at a save file the way a careful support engineer would, without
// going through the game: SQLite's own integrity check, every stored row, and the rules a
// save of this game must keep whatever moment the game was stopped at.
#pragma once

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/NumberText.h"
#include "platform/DateTime.h"

// One row of the save's table, as SQLite holds it.
struct SaveRow {
    int type = -1;    // the game's stored type: 0 int, 1 float, 2 string
    int storage = 0;  // SQLite's storage class of the value
    std::int64_t whole = 0;
    double real = 0.0;
    std::string text;
};

struct SaveContents {
    bool opened = false;
    bool blank = false;     // a database without any table: the game had not set it up yet
    std::string integrity;  // "ok" when SQLite finds nothing wrong
    std::string error;
    std::map<std::string, SaveRow> rows;

    bool Has(const std::string& key) const { return rows.count(key) != 0; }
    // The int under key, when it is stored as an int.
    std::optional<int> Int(const std::string& key) const {
        auto it = rows.find(key);
        if (it == rows.end() || it->second.type != 0 || it->second.storage != SQLITE_INTEGER) {
            return std::nullopt;
        }
        return static_cast<int>(it->second.whole);
    }
    std::optional<std::string> Text(const std::string& key) const {
        auto it = rows.find(key);
        if (it == rows.end() || it->second.type != 2 || it->second.storage != SQLITE_TEXT) {
            return std::nullopt;
        }
        return it->second.text;
    }
};

namespace save_inspection {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

// Copies the save with its journal into `scratch`, so that looking at it (which lets SQLite
// fold the journal in) leaves the original exactly as the game left it.
inline std::string CopyWithJournal(const std::string& save, const std::string& scratch) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::create_directories(scratch, ignored);
    const std::string copy = (fs::path(scratch) / fs::path(save).filename()).string();
    for (const char* suffix : {"", "-wal", "-journal"}) {
        fs::remove(copy + suffix, ignored);
        if (fs::exists(save + suffix)) {
            fs::copy_file(save + suffix, copy + suffix, fs::copy_options::overwrite_existing,
                          ignored);
        }
    }
    fs::remove(copy + "-shm", ignored);
    return copy;
}

inline std::string QueryAllText(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        return std::string("cannot run: ") + sqlite3_errmsg(db);
    }
    std::unique_ptr<sqlite3_stmt, StatementCloser> statement(raw);
    std::string out;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        if (!out.empty()) {
            out += "; ";
        }
        out += text ? reinterpret_cast<const char*>(text) : "";
    }
    if (code != SQLITE_DONE) {
        out += std::string(" (stopped: ") + sqlite3_errmsg(db) + ")";
    }
    return out;
}

}  // namespace save_inspection

// Opens a copy of the save (made in `scratch`), runs the full integrity check and reads
// every row of the game's table.
inline SaveContents InspectSave(const std::string& save, const std::string& scratch) {
    SaveContents out;
    const std::string copy = save_inspection::CopyWithJournal(save, scratch);
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, save_inspection::DbCloser> db(raw);
    if (code != SQLITE_OK) {
        out.error = std::string("cannot open: ") + sqlite3_errstr(code);
        return out;
    }
    out.opened = true;
    out.integrity = save_inspection::QueryAllText(raw, "PRAGMA integrity_check");
    if (save_inspection::QueryAllText(raw, "SELECT count(*) FROM sqlite_schema") == "0") {
        out.blank = true;
        return out;
    }
    sqlite3_stmt* rawStatement = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT key, type, value FROM preferences", -1, &rawStatement,
                           nullptr) != SQLITE_OK) {
        out.error = std::string("no table of the game: ") + sqlite3_errmsg(raw);
        return out;
    }
    std::unique_ptr<sqlite3_stmt, save_inspection::StatementCloser> rows(rawStatement);
    while (sqlite3_step(rawStatement) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(rawStatement, 0);
        SaveRow row;
        row.type = sqlite3_column_int(rawStatement, 1);
        row.storage = sqlite3_column_type(rawStatement, 2);
        row.whole = sqlite3_column_int64(rawStatement, 2);
        row.real = sqlite3_column_double(rawStatement, 2);
        const unsigned char* text = sqlite3_column_text(rawStatement, 2);
        row.text = text ? reinterpret_cast<const char*>(text) : "";
        out.rows[key ? reinterpret_cast<const char*>(key) : ""] = row;
    }
    return out;
}

// The car levels of the designer table.
inline std::set<int> CarLevels() {
    std::ifstream in(std::string(LAPYARD_SOURCE_DIR) + "/data/ItemNodeGroupData.json");
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    std::set<int> levels;
    if (!table.is_object() || !table.contains("_ItemNodeDatas")) {
        return levels;
    }
    for (const auto& row : table["_ItemNodeDatas"]) {
        levels.insert(row.value("Level", -1));
    }
    return levels;
}

inline int DataRowCount(const std::string& file, const std::string& list) {
    std::ifstream in(std::string(LAPYARD_SOURCE_DIR) + "/data/" + file);
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object() || !table.contains(list) || !table[list].is_array()) {
        return 0;
    }
    return static_cast<int>(table[list].size());
}

namespace save_inspection {

inline bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Any spelling of "not a number" or "infinity" a float printer or parser knows.
inline bool SpellsNonFinite(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!text.empty() && (text.front() == '+' || text.front() == '-' || text.front() == ' ')) {
        text.erase(text.begin());
    }
    if (StartsWith(text, "nan") || StartsWith(text, "inf")) {
        return true;
    }
    // A number too large for a double reads as infinity.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && !std::isfinite(value);
}

// A stored moment has a digit first and a '/' in it ("03/07/2024 18:05:09", "01/01/2000").
inline bool LooksLikeMoment(const std::string& text) {
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) &&
           text.find('/') != std::string::npos;
}

}  // namespace save_inspection

// Every value that is not a finite number where a number is kept: floats that SQLite holds
// as NULL (how it stores NaN) or as infinity, and texts that spell one.
inline std::vector<std::string> NonFiniteValues(const SaveContents& save) {
    std::vector<std::string> found;
    for (const auto& [key, row] : save.rows) {
        if (row.type == 1 && (row.storage == SQLITE_NULL || !std::isfinite(row.real))) {
            found.push_back(key + " holds a float that is not finite");
        }
        if (row.storage == SQLITE_FLOAT && !std::isfinite(row.real)) {
            found.push_back(key + " holds an infinite number");
        }
        if (row.storage == SQLITE_TEXT && save_inspection::SpellsNonFinite(row.text)) {
            found.push_back(key + " holds the text \"" + row.text + "\"");
        }
    }
    return found;
}

// The moment keys of the player's progress; more are recognised by their look.
inline const std::vector<std::string>& MomentKeys() {
    static const std::vector<std::string> keys = {
        "PlayerTimeOnline",       "PlayerTimeSpin",         "PlayerTimeWatchAdsFreeDiamonds",
        "PlayerAppearBonus",      "PlayerMultiRewardCoins", "PlayerFlightMultiRewardCoins",
        "PLAYER_INSTALL_TIME_NEW"};
    return keys;
}

// Every stored moment that does not read back as a moment.
inline std::vector<std::string> UnreadableMoments(const SaveContents& save) {
    std::vector<std::string> found;
    for (const std::string& key : MomentKeys()) {
        if (!save.Has(key)) {
            continue;
        }
        std::optional<std::string> text = save.Text(key);
        DateTime parsed;
        if (!text || !DateTime::TryParse(*text, parsed)) {
            found.push_back(key + " is not a readable moment");
        }
    }
    for (const auto& [key, row] : save.rows) {
        DateTime parsed;
        if (row.storage == SQLITE_TEXT && save_inspection::LooksLikeMoment(row.text) &&
            !DateTime::TryParse(row.text, parsed)) {
            found.push_back(key + " holds \"" + row.text + "\", not a readable moment");
        }
    }
    return found;
}

// The rules a save must keep at every moment the game can be stopped: the board cells hold
// levels of the car table, every car out on the track belongs to a cell with that parked
// car, counts are whole and not negative, balances are numbers and not negative, moments
// read back, and no value is NaN or infinite.
inline std::vector<std::string> BrokenRules(const SaveContents& save, const std::set<int>& levels) {
    using save_inspection::StartsWith;
    std::vector<std::string> broken;
    auto note = [&broken](const std::string& what) { broken.push_back(what); };
    for (const auto& [key, row] : save.rows) {
        const bool parked = StartsWith(key, "ItemStatic-");
        const bool running = StartsWith(key, "ItemMoving-");
        if (!parked && !running) {
            continue;
        }
        std::optional<int> level = save.Int(key);
        if (!level) {
            note(key + " is not stored as a whole number");
            continue;
        }
        if (*level != -1 && levels.count(*level) == 0) {
            note(key + " = " + std::to_string(*level) + " is no level of the car table");
        }
        if (running && *level != -1) {
            const std::string cell = key.substr(std::string("ItemMoving-").size());
            std::optional<int> home = save.Int("ItemStatic-" + cell);
            if (!home || *home == -1) {
                note(key + " runs a car of a cell without a parked car");
            } else if (*home != *level) {
                note(key + " = " + std::to_string(*level) + " runs another car than the " +
                     std::to_string(*home) + " parked in its cell");
            }
        }
    }
    for (const char* count :
         {"PlayerTotalItemMoving", "ShopTotalBuyTimeSaved", "PlayerNumberTurnSpin", "PlayerLevel",
          "PlayerLevelUnlocked", "PlayerExp", "PlayerDiamonds", "PlayerTime", "PlayerCoinsUnit",
          "PlayerCocaUnit", "ShowCarLv", "PlayerTotalTimeMultiRewardCoins",
          "PlayerTotalTimeFlightMultiRewardCoins"}) {
        if (!save.Has(count)) {
            continue;
        }
        std::optional<int> value = save.Int(count);
        if (!value) {
            note(std::string(count) + " is not stored as a whole number");
        } else if (*value < 0) {
            note(std::string(count) + " = " + std::to_string(*value) + " is negative");
        }
    }
    for (const char* balance : {"PlayerCoins", "PlayerCoca"}) {
        if (!save.Has(balance)) {
            continue;
        }
        std::optional<std::string> text = save.Text(balance);
        double value = 0.0;
        if (!text || !NumberText::TryParse(*text, value)) {
            note(std::string(balance) + " is not a number");
        } else if (value < 0.0) {
            note(std::string(balance) + " = " + *text + " is negative");
        }
    }
    for (const std::string& moment : UnreadableMoments(save)) {
        note(moment);
    }
    for (const std::string& value : NonFiniteValues(save)) {
        note(value);
    }
    return broken;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += "  " + line + "\n";
    }
    return out;
}
