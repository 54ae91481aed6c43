// Damaged saves: files that are not a save of the game, saves cut short, and saves whose
// values are of the wrong kind or far out of range. Whatever the file, the game starts,
// the board can be played, a file that cannot be opened is kept aside (and the player is
// told), an unreadable value falls back to its first-start default, and nothing the game
// writes back is NaN or infinite.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameChild.h"
#include "SaveInspection.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Three cars on cells that are in play at every level: two to merge, one to send out on
// the track, run long enough for laps to pay, and call back.
// Whatever panel the board opened by itself (an absence paid, a new car unlocked, the
// super-merge offer) is closed the way a player closes it.
const char* kPlay =
    "set-pref int ItemStatic-0-0 2\n"
    "set-pref int ItemStatic-1-0 2\n"
    "set-pref int ItemStatic-0-1 1\n"
    "seconds 2\n"
    "dump {dir}/start.json\n"
    "tap-ui OfflineManager.DisableOfflineManager\n"
    "seconds 1\n"
    "drag-cell 0 0 1 0\n"
    "seconds 1\n"
    "tap-ui UnlockManager.DisableHud\n"
    "tap-ui UISuperMergeManager.Close\n"
    "seconds 1\n"
    "drag-cell-to-track 0 1\n"
    "seconds 12\n"
    "tap-cell 0 1\n"
    "seconds 1\n"
    "dump {dir}/laps.json\n"
    // The shops of the board: a speed-up for diamonds, one for watching an advertisement,
    // a car for coins.
    "tap-ui UIGameManager.OpenSpeedUp\n"
    "seconds 1\n"
    "tap-ui UISpeedUpManager.BuySpeedUpDiamonds\n"
    "seconds 1\n"
    "ads ready\n"
    "tap-ui UISpeedUpManager.FreeSpeedUp\n"
    "seconds 7\n"
    "ads none\n"
    "tap-ui UISpeedUpManager.Close\n"
    "seconds 1\n"
    "tap-ui GameManager.MainBuyCar\n"
    "seconds 1\n";

std::string PlayScript(const ScratchFolder& dir) {
    std::string script = kPlay;
    const std::string dirMark = "{dir}";
    for (size_t at = script.find(dirMark); at != std::string::npos; at = script.find(dirMark)) {
        script.replace(at, dirMark.size(), dir / "");
    }
    return script;
}

nlohmann::json ReadJson(const std::string& path) {
    return nlohmann::json::parse(ScratchFolder::Read(path), nullptr, false);
}

const nlohmann::json* FindCell(const nlohmann::json& dump, int column, int row) {
    for (const auto& cell : BoardCells(dump)) {
        if (cell.value("column", -1) == column && cell.value("row", -1) == row) {
            return &cell;
        }
    }
    return nullptr;
}

// What the game must keep whatever it loaded: balances that are finite amounts of 0 or
// more. (Other out-of-range values are the player's as stored; the board must cope.)
std::vector<std::string> BrokenBalances(const nlohmann::json& dump) {
    std::vector<std::string> found;
    if (!dump.is_object() || !dump.contains("player") || !dump["player"].is_object()) {
        return {"the dump has no player"};
    }
    const nlohmann::json& p = dump["player"];
    for (const char* balance : {"Coins", "Coca"}) {
        const nlohmann::json pair = p.contains(balance) ? p[balance] : nlohmann::json::object();
        const double value = pair.value("value", std::nan(""));
        if (!std::isfinite(value) || value < 0.0) {
            found.push_back(std::string(balance) + " = " + pair.dump());
        }
    }
    return found;
}

// a > b for two big values (value, unit) carried the game's way.
bool MoreCoins(const nlohmann::json& a, const nlohmann::json& b) {
    const int ua = a.value("unit", 0);
    const int ub = b.value("unit", 0);
    if (ua != ub) {
        return ua > ub;
    }
    return a.value("value", 0.0) > b.value("value", 0.0);
}

// The run played the board: the two cars merged, the third went out, earned and came back.
void ExpectPlayed(const ScratchFolder& dir, const BoardRun& run) {
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_TRUE(run.dump.is_object()) << run.errors;
    EXPECT_EQ(run.dump["scene"], "Scene-Dev");
    const nlohmann::json start = ReadJson(dir / "start.json");
    ASSERT_TRUE(start.is_object()) << run.errors;
    for (const nlohmann::json* dump : {&start, &run.dump}) {
        EXPECT_TRUE(BrokenBalances(*dump).empty()) << JoinLines(BrokenBalances(*dump));
    }
    const nlohmann::json laps = ReadJson(dir / "laps.json");
    ASSERT_TRUE(laps.is_object());
    const nlohmann::json* merged = FindCell(laps, 1, 0);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ((*merged)["kind"], "car");
    EXPECT_EQ((*merged)["level"], 3);
    const nlohmann::json* back = FindCell(laps, 0, 1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ((*back)["level"], 1);
    EXPECT_EQ((*back)["running"], false);
    // Laps paid, unless the balance stood at the largest unit there is, beside which a lap
    // is nothing.
    const bool atTheTop = start["player"]["Coins"].value("unit", 0) == INT_MAX;
    EXPECT_TRUE(atTheTop || MoreCoins(laps["player"]["Coins"], start["player"]["Coins"]))
        << "laps paid nothing: " << laps["player"]["Coins"];
}

bool SameRow(const SaveRow& a, const SaveRow& b) {
    return a.type == b.type && a.storage == b.storage && a.whole == b.whole && a.text == b.text &&
           (a.real == b.real || (std::isnan(a.real) && std::isnan(b.real)));
}

// The game never writes a value that is not a finite number, nor an unreadable moment.
// Rows still exactly as the test planted them were not written by the game.
void ExpectCleanStore(const ScratchFolder& dir, const std::string& save,
                      const SaveContents& planted) {
    SaveContents after = InspectSave(save, dir / "inspect");
    ASSERT_TRUE(after.opened) << after.error;
    EXPECT_EQ(after.integrity, "ok");
    for (const auto& [key, row] : planted.rows) {
        auto it = after.rows.find(key);
        if (it != after.rows.end() && SameRow(it->second, row)) {
            after.rows.erase(it);
        }
    }
    EXPECT_TRUE(NonFiniteValues(after).empty()) << JoinLines(NonFiniteValues(after));
    EXPECT_TRUE(UnreadableMoments(after).empty()) << JoinLines(UnreadableMoments(after));
}

std::vector<fs::path> SetAside(const ScratchFolder& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir / "")) {
        if (entry.path().filename().string().rfind("save.db.damaged-", 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

bool Exec(const std::string& path, const std::string& sql) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, save_inspection::DbCloser> db(raw);
    return raw != nullptr && sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A save of the game made by the game: level 3, a car of level 4 on cell 2-0, coins.
const std::string& GoodSaveBytes() {
    static const std::string bytes = [] {
        ScratchFolder dir;
        RunBoard(dir, "make",
                 "set-pref int PlayerLevel 3\nset-pref int ItemStatic-2-0 4\n"
                 "set-pref string PlayerCoins 1234\nrestart\nseconds 2\n",
                 dir / "save.db");
        return ScratchFolder::Read(dir / "save.db");
    }();
    return bytes;
}

// ---- Files that are no save of the game ----------------------------------------------

struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool setAside;  // false: the file is usable as it is (an empty file is an empty save)
};

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<BadFile> BadFiles() {
    return {
        {"ZeroLength", [](const std::string& p) { WriteBytes(p, ""); }, false},
        {"CutToItsHeader",
         [](const std::string& p) { WriteBytes(p, GoodSaveBytes().substr(0, 100)); }, true},
        {"CutAfterItsFirstPage",
         [](const std::string& p) { WriteBytes(p, GoodSaveBytes().substr(0, 4096 + 100)); }, true},
        {"CutInHalf",
         [](const std::string& p) {
             WriteBytes(p, GoodSaveBytes().substr(0, GoodSaveBytes().size() / 2));
         },
         true},
        {"RandomBytes", [](const std::string& p) { WriteBytes(p, RandomBytes(16384, 7)); }, true},
        {"RandomBytesBehindADatabaseHeader",
         [](const std::string& p) {
             WriteBytes(p, std::string("SQLite format 3", 16) + RandomBytes(8192, 11));
         },
         true},
        {"DatabaseOfAnotherProgram",
         [](const std::string& p) {
             Exec(p,
                  "CREATE TABLE contacts (name TEXT, phone TEXT);"
                  "INSERT INTO contacts VALUES ('Ada', '555-0100');");
         },
         true},
        {"OurTableNameInAnotherLayout",
         [](const std::string& p) {
             Exec(p, "CREATE TABLE preferences (name TEXT); INSERT INTO preferences VALUES ('x');");
         },
         true},
        {"AFolderInItsPlace", [](const std::string& p) { fs::create_directories(p + "/inside"); },
         true},
    };
}

class DamagedFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(DamagedFile, GameStartsPlaysAndKeepsTheFileAside) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    GetParam().make(save);
    const std::string original = fs::is_regular_file(save) ? ScratchFolder::Read(save) : "";

    BoardRun run = RunBoard(dir, "play", PlayScript(dir), save);
    ExpectPlayed(dir, run);
    if (HasFatalFailure()) {
        return;
    }
    ExpectCleanStore(dir, save, SaveContents());

    const std::vector<fs::path> aside = SetAside(dir);
    const nlohmann::json start = ReadJson(dir / "start.json");
    if (!GetParam().setAside) {
        EXPECT_TRUE(aside.empty());
        EXPECT_TRUE(run.dump["notice"].is_null()) << run.dump["notice"];
        return;
    }
    ASSERT_EQ(aside.size(), 1u) << run.errors;
    // The very bytes the player had are kept.
    if (fs::is_regular_file(aside[0])) {
        EXPECT_EQ(ScratchFolder::Read(aside[0].string()), original);
    } else {
        EXPECT_TRUE(fs::exists(aside[0] / "inside"));
    }
    // The log says where it went, in the run's output and in the log beside the save.
    const std::string movedTo = "moved it to " + aside[0].string();
    EXPECT_NE(run.errors.find(movedTo), std::string::npos) << run.errors;
    EXPECT_NE(ScratchFolder::Read(dir / "lapyard.log").find(movedTo), std::string::npos);
    // The player is told, in a short message on the board.
    EXPECT_EQ(run.dump["notice"], SqlitePreferenceStore::kDamagedNotice);
    EXPECT_EQ(start["dialog"]["message"], SqlitePreferenceStore::kDamagedNotice) << start["dialog"];

    // The new save is a good one: the next start finds the progress and tells nothing.
    BoardRun again = RunBoard(dir, "again", "seconds 2\n", save);
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_TRUE(again.dump["notice"].is_null());
    const nlohmann::json* merged = FindCell(again.dump, 1, 0);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ((*merged)["level"], 3);
    EXPECT_EQ(SetAside(dir).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Values of the wrong kind or far out of range --------------------------------------

struct BadValue {
    const char* name;
    std::string sql;  // rows written into a good save of the game
    // What the player finds at the start: the first-start default for a value that cannot
    // be read; for a readable value far out of range, only that the board copes.
    std::function<void(const nlohmann::json& player)> check;
};

// Test listings show the case's name, not the bytes of the struct.
void PrintTo(const BadValue& value, std::ostream* out) {
    *out << value.name;
}

void LevelIsDefault(const nlohmann::json& p) {
    EXPECT_EQ(p["Level"], 1);
}
void CoinsAreDefault(const nlohmann::json& p) {
    EXPECT_EQ(p["Coins"]["unit"], 0) << p["Coins"];
    EXPECT_DOUBLE_EQ(p["Coins"]["value"].get<double>(), 5000.0) << p["Coins"];
}
void TimeOnlineIsAMoment(const nlohmann::json& p) {
    DateTime parsed;
    EXPECT_TRUE(DateTime::TryParse(p["_LastTimeOnline"].get<std::string>(), parsed))
        << p["_LastTimeOnline"];
}
void BoardCopes(const nlohmann::json&) {}

std::string Row(const char* key, int type, const char* value) {
    return std::string("INSERT OR REPLACE INTO preferences (key, type, value) VALUES ('") + key +
           "', " + std::to_string(type) + ", " + value + ");";
}

std::vector<BadValue> BadValues() {
    return {
        {"TextUnderLevel", Row("PlayerLevel", 2, "'ten'"), LevelIsDefault},
        {"IntRowHoldingText", Row("PlayerLevel", 0, "'ten'"), LevelIsDefault},
        {"FloatUnderLevel", Row("PlayerLevel", 1, "2.5"), LevelIsDefault},
        {"LevelBeyondInt", Row("PlayerLevel", 0, "99999999999"), LevelIsDefault},
        {"UnknownStoredType", Row("PlayerLevel", 7, "5"), LevelIsDefault},
        {"NanCoins", Row("PlayerCoins", 2, "'nan'"), CoinsAreDefault},
        {"CoinsBeyondDouble", Row("PlayerCoins", 2, "'1e400'"), CoinsAreDefault},
        {"NegativeCoins", Row("PlayerCoins", 2, "'-5'"), CoinsAreDefault},
        {"InfiniteCoins", Row("PlayerCoins", 2, "'inf'"), CoinsAreDefault},
        {"CoinsWithWords", Row("PlayerCoins", 2, "'12 coins'"), CoinsAreDefault},
        {"EmptyCoins", Row("PlayerCoins", 2, "''"), CoinsAreDefault},
        {"CoinsStoredAsInt", Row("PlayerCoins", 0, "12"), CoinsAreDefault},
        {"WordsForTimeOnline", Row("PlayerTimeOnline", 2, "'the day before yesterday'"),
         BoardCopes},
        {"ImpossibleTimeOnline", Row("PlayerTimeOnline", 2, "'13/45/2024 99:00:00'"), BoardCopes},
        {"TimeOnlineStoredAsInt", Row("PlayerTimeOnline", 0, "5"), TimeOnlineIsAMoment},
        {"ImpossibleSpinMoment", Row("PlayerTimeSpin", 2, "'13/45/2024 99:00:00'"), BoardCopes},
        {"NullFloat", Row("RacingCoin", 1, "NULL"), BoardCopes},
        {"NegativeLevel", Row("PlayerLevel", 0, "-5"), BoardCopes},
        {"BillionLevel", Row("PlayerLevel", 0, "1000000000"), BoardCopes},
        {"LevelAtIntMax", Row("PlayerLevel", 0, "2147483647"), BoardCopes},
        {"HugeCoins", Row("PlayerCoins", 2, "'1e300'") + Row("PlayerCoinsUnit", 0, "100"),
         BoardCopes},
        {"BillionCoinUnit", Row("PlayerCoinsUnit", 0, "1000000000"), BoardCopes},
        {"CoinUnitAtIntMax", Row("PlayerCoinsUnit", 0, "2147483647"), BoardCopes},
        {"NegativeCoinUnit", Row("PlayerCoinsUnit", 0, "-3"), BoardCopes},
        {"CoinUnitAtIntMin", Row("PlayerCoinsUnit", 0, "-2147483648"), BoardCopes},
        {"NegativeDiamonds", Row("PlayerDiamonds", 0, "-50"), BoardCopes},
        {"DiamondsAtIntMax", Row("PlayerDiamonds", 0, "2147483647"), BoardCopes},
        {"NegativeExp", Row("PlayerExp", 0, "-100"), BoardCopes},
        {"ExpAtIntMax", Row("PlayerExp", 0, "2147483647"), BoardCopes},
        {"NoCarUnlocked", Row("PlayerLevelUnlocked", 0, "0"), BoardCopes},
        {"BillionCarUnlocked", Row("PlayerLevelUnlocked", 0, "1000000000"), BoardCopes},
        {"ShownCarBeyondTable", Row("ShowCarLv", 0, "999"), BoardCopes},
        {"NegativeSpeedUp", Row("PlayerTime", 0, "-100"), BoardCopes},
        {"SpeedUpAtIntMax", Row("PlayerTime", 0, "2147483647"), BoardCopes},
        {"SpeedUpAtIntMaxAndOneBought",
         Row("PlayerTime", 0, "2147483647") + Row("PlayerDiamonds", 0, "10"), BoardCopes},
        {"NegativeSpeedUpAndOneBought",
         Row("PlayerTime", 0, "-2147483648") + Row("PlayerDiamonds", 0, "10"), BoardCopes},
        {"NegativeWheelTurns", Row("PlayerNumberTurnSpin", 0, "-3"), BoardCopes},
        {"HugeShopCount", Row("ShopTotalBuyTimeSaved", 0, "2000000000"), BoardCopes},
        {"ParkedCarBeyondTable", Row("ItemStatic-2-0", 0, "999"), BoardCopes},
        {"ParkedCarOfLevelZero", Row("ItemStatic-2-0", 0, "0"), BoardCopes},
        {"ParkedCarAtIntMin", Row("ItemStatic-2-0", 0, "-2147483648"), BoardCopes},
        {"RunningCarWithoutParkedCar",
         "DELETE FROM preferences WHERE key = 'ItemStatic-2-0';" + Row("ItemMoving-2-0", 0, "3"),
         BoardCopes},
        {"MultiplierAtIntMax",
         Row("PlayerTotalTimeMultiRewardCoins", 0, "2147483647") +
             Row("PlayerMultiRewardCoins", 2, "'01/01/2026 00:00:00'"),
         BoardCopes},
    };
}

class DamagedValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(DamagedValue, FallsBackAndTheBoardStaysPlayable) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    WriteBytes(save, GoodSaveBytes());
    ASSERT_FALSE(GoodSaveBytes().empty());
    ASSERT_TRUE(Exec(save, GetParam().sql)) << GetParam().sql;
    const SaveContents planted = InspectSave(save, dir / "planted");

    BoardRun run = RunBoard(dir, "play", PlayScript(dir), save);
    ExpectPlayed(dir, run);
    if (HasFatalFailure()) {
        return;
    }
    ExpectCleanStore(dir, save, planted);
    // A value that cannot be read is no damaged file: nothing is set aside, nothing said.
    EXPECT_TRUE(SetAside(dir).empty());
    EXPECT_TRUE(run.dump["notice"].is_null()) << run.dump["notice"];
    const nlohmann::json start = ReadJson(dir / "start.json");
    ASSERT_TRUE(start.is_object());
    GetParam().check(start["player"]);
    // The car beyond the table, of level 0, or running from an empty cell is not shown.
    const nlohmann::json* odd = FindCell(start, 2, 0);
    if (odd != nullptr && (*odd)["kind"] == "car") {
        EXPECT_TRUE(CarLevels().count((*odd)["level"].get<int>()) != 0) << *odd;
    }
    EXPECT_EQ(start["track"]["running"].size(), 0u) << start["track"];
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedValue, ::testing::ValuesIn(BadValues()),
                         [](const auto& info) { return std::string(info.param.name); });

// The message on the board is in the player's language; the dump keeps the log's wording.
TEST(DamagedFileNotice, IsShownInThePlayersLanguage) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    WriteBytes(save, RandomBytes(16384, 7));
    BoardRun run = RunBoard(dir, "play", "seconds 2\n", save, {"--locale", "ru_RU"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.dump["notice"], SqlitePreferenceStore::kDamagedNotice);
    EXPECT_EQ(run.dump["dialog"]["message"],
              "Не удалось прочитать сохранение. Оно отложено в сторону, начата новая игра.")
        << run.dump["dialog"];
}

}  // namespace
