// The save as a text: what is written reads back exactly, and every kind of broken or
// inconsistent text is refused with nothing handed out. Also the rotation of the copies
// and the start that brings back the newest good copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/SaveBackups.h"
#include "app/SaveExport.h"
#include "app/SaveExportRules.h"
#include "foundation/GameData.h"
#include "platform/memory/MemoryPreferenceStore.h"
#include "platform/sqlite/SqliteBackupStore.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

PreferenceValue Int(int v) {
    PreferenceValue p;
    p.type = PreferenceValue::Type::Int;
    p.intValue = v;
    return p;
}
// The value stays a float and is never widened here, so the tests can ask for exactly the same
// float after reading back.
PreferenceValue Float(float v) {
    PreferenceValue p;
    p.type = PreferenceValue::Type::Float;
    p.floatValue = v;
    return p;
}
PreferenceValue Text(const std::string& v) {
    PreferenceValue p;
    p.type = PreferenceValue::Type::String;
    p.stringValue = v;
    return p;
}

// The counts are compared first; with equal counts, finding each key of one side in the other is
// enough to show that neither has an extra key. The number and text fields are all compared
// whatever the type is, and floats must match exactly, without a tolerance.
bool Same(const PreferenceSnapshot& a, const PreferenceSnapshot& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end() || it->second.type != value.type ||
            it->second.intValue != value.intValue || it->second.floatValue != value.floatValue ||
            it->second.stringValue != value.stringValue) {
            return false;
        }
    }
    return true;
}

class SaveExportTest : public ::testing::Test {
protected:
    // Reads the game's tables once for a suite instead of once for each test. The rules need them
    // to know which levels, cars and cells exist.
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(GameData::Load(std::string(LAPYARD_SOURCE_DIR) + "/data", Tables(), error))
            << error;
    }
    // One set of tables for the whole program, made at the first call. Rules handed out by the
    // fixture are all built from this object.
    static GameData& Tables() {
        static GameData tables;
        return tables;
    }
    SaveExportRules Rules() const {
        return SaveExportRules(Tables().levelData, Tables().itemNodeGroupData);
    }
    // Level 4 opens six cells (a row of four and two below) and two track slots.
    static PreferenceSnapshot Game() {
        // A sound game chosen to touch the hard parts of the format. Cars run in 0-0 and 1-1, each
        // matching its parked twin, while -1 in 3-0 stands beside a parked car and is not counted
        // in the total of 2. The floats include 0.1, which has no exact binary form, and one close
        // to the largest a float can hold. The language text has quotes and a character beyond
        // ASCII, and the last key is one the rules do not know, which must still be kept.
        return {{"PlayerLevel", Int(4)},
                {"PlayerLevelUnlocked", Int(6)},
                {"PlayerCoins", Text("1234.5678")},
                {"PlayerCoinsUnit", Int(2)},
                {"PlayerTimeOnline", Text("03/07/2024 18:05:09")},
                {"ItemStatic-0-0", Int(5)},
                {"ItemStatic-3-0", Int(2)},
                {"ItemStatic-1-1", Int(6)},
                {"ItemMoving-0-0", Int(5)},
                {"ItemMoving-1-1", Int(6)},
                {"ItemMoving-3-0", Int(-1)},
                {"PlayerTotalItemMoving", Int(2)},
                {"RacingCoin", Float(0.1f)},
                {"Mode3Coin", Float(3.0e38f)},
                {"PlayerLanguage", Text("fr \"quoted\" \xc3\xa9")},
                {"SomeLaterFeature", Float(-2.5f)}};
    }
    std::string Written() const { return SaveExport::Write(Game(), "1.0.0"); }
};

TEST_F(SaveExportTest, WhatIsWrittenReadsBackExactlyWithShortestNumbers) {
    const std::string text = Written();
    EXPECT_NE(text.find("\"format\": \"lapyard-save\""), std::string::npos);
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos);
    EXPECT_NE(text.find("\"game\": \"1.0.0\""), std::string::npos);
    // A float is written with the fewest digits that read back to the same value. Widened to a
    // double first, 0.1f would come out as 0.10000000149011612.
    EXPECT_NE(text.find("\"float\": 0.1\n"), std::string::npos) << text;
    PreferenceSnapshot back;
    std::string error;
    ASSERT_TRUE(SaveExport::Read(text, Rules(), back, error)) << error;
    EXPECT_TRUE(Same(back, Game()));
    // Written again, the text is the same to the byte.
    EXPECT_EQ(SaveExport::Write(back, "1.0.0"), text);
}

TEST_F(SaveExportTest, TheSummaryNamesLevelBestCarAndCoins) {
    // Taken straight from the values, without writing or reading a text. The coins are stored as
    // text and come out as a number, with their unit kept apart.
    const SaveSummary summary = SaveExport::Summarise(Game());
    EXPECT_EQ(summary.level, 4);
    EXPECT_EQ(summary.bestCar, 6);
    EXPECT_DOUBLE_EQ(summary.coins, 1234.5678);
    EXPECT_EQ(summary.coinUnit, 2);
}

struct BrokenText {
    const char* name;
    std::string text;
    const char* says;  // a piece of the message
};

TEST_F(SaveExportTest, EveryBrokenTextIsRefusedAndHandsNothingOut) {
    const std::string good = Written();
    // Swaps the first occurrence only, and fails if there is none, so that a case cannot pass with
    // the text left whole.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // One character of the checksum changed.
    std::string checksum = good;
    // Steps over the 8 characters of the prefix to the first digit of the checksum.
    const std::size_t digit = checksum.find("fnv1a64:") + 8;
    checksum[digit] = checksum[digit] == '0' ? '1' : '0';
    // The changed value turns one car of the pair in cell 0-0 from 5 into 4, which the rules of
    // the board would refuse as well; the message must name the checksum, so that is checked
    // before the values. The array is valid JSON but not an object and gets the same answer as a
    // text that cannot be parsed.
    const std::vector<BrokenText> cases = {
        {"cut short", good.substr(0, good.size() / 2), "not readable JSON"},
        {"empty", "", "not readable JSON"},
        {"not an object", "[1, 2]", "not readable JSON"},
        {"checksum changed by one character", checksum, "checksum"},
        {"a value changed", replaced("\"int\": 5", "\"int\": 4"), "checksum"},
        {"wrong format", replaced("lapyard-save", "other-save"), "not a saved game of Lapyard"},
        {"wrong version", replaced("\"version\": 1", "\"version\": 2"), "version 2"},
        {"no version", replaced("\"version\": 1", "\"versio\": 1"), "no version"},
        {"larger than 1 MB", std::string(SaveExport::MaxBytes + 1, ' '), "1 MB"},
    };
    for (const BrokenText& c : cases) {
        // Starts with a value of its own, so that a refusal which cleared or filled the result
        // would show in the count.
        PreferenceSnapshot out = {{"Untouched", Int(1)}};
        std::string error;
        EXPECT_FALSE(SaveExport::Read(c.text, Rules(), out, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out.size(), 1u) << c.name;
    }
}

// Values that pass the checksum (written by the game's own writer) but make no game the
// board could have left.
TEST_F(SaveExportTest, ValuesOutOfRangeOrAnInconsistentBoardAreRefused) {
    // The changes are laid over the sound game: a key already there is replaced, a new one is
    // added. Everything else stays valid, so the refusal comes from the change alone.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, PreferenceValue>> change;
        const char* says;
    };
    // At level 4 the open cells are 0-0 to 3-0 and, below them, 0-1 and 1-1. So 2-1 is on the
    // board but closed, while 4-0 lies beyond the row of four. Cell 2-0 is open but has no parked
    // car, so nothing may run from it. In the last case a third car joins the two already running,
    // with a proper twin, and only the two track slots stand against it.
    const std::vector<Case> cases = {
        {"level above the table", {{"PlayerLevel", Int(10000)}}, "PlayerLevel"},
        {"level 0", {{"PlayerLevel", Int(0)}}, "PlayerLevel"},
        {"car level not in the table", {{"ItemStatic-3-0", Int(9999)}}, "ItemStatic-3-0"},
        {"best car not in the table", {{"PlayerLevelUnlocked", Int(0)}}, "PlayerLevelUnlocked"},
        {"negative diamonds", {{"PlayerDiamonds", Int(-3)}}, "PlayerDiamonds"},
        {"coins not a number", {{"PlayerCoins", Text("lots")}}, "PlayerCoins"},
        {"negative coins", {{"PlayerCoins", Text("-1")}}, "PlayerCoins"},
        {"a moment that does not read", {{"PlayerTimeSpin", Text("yesterday")}}, "PlayerTimeSpin"},
        {"a key of the wrong type", {{"PlayerLevel", Text("4")}}, "PlayerLevel"},
        {"a tutorial that does not exist", {{"TutorialId-9", Int(1)}}, "TutorialId-9"},
        {"a car on a cell not yet open", {{"ItemStatic-2-1", Int(3)}}, "not opened"},
        {"a cell off the board", {{"ItemStatic-4-0", Int(3)}}, "no cell"},
        {"a running car whose twin differs", {{"ItemMoving-1-1", Int(5)}}, "another car"},
        {"a running car on an empty cell", {{"ItemMoving-2-0", Int(3)}}, "another car"},
        {"more running cars than slots",
         {{"ItemStatic-1-0", Int(2)}, {"ItemMoving-1-0", Int(2)}},
         "slots"},
    };
    for (const Case& c : cases) {
        PreferenceSnapshot values = Game();
        for (const auto& [key, value] : c.change) {
            values[key] = value;
        }
        // Written with a right checksum, so the text passes the checks of the format and reaches
        // the rules.
        const std::string text = SaveExport::Write(values, "1.0.0");
        PreferenceSnapshot out;
        std::string error;
        EXPECT_FALSE(SaveExport::Read(text, Rules(), out, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

TEST_F(SaveExportTest, TheCellsOpenGrowAsTheBoardLaysThemOut) {
    // The arguments are the level, the column and the row, with columns and rows counted from 0.
    const SaveExportRules rules = Rules();
    // Level 1: four cells in a 2 × 2 block.
    EXPECT_TRUE(rules.IsCellOpen(1, 1, 1));
    EXPECT_FALSE(rules.IsCellOpen(1, 2, 0));
    // Level 3: five cells, a row of four and one below.
    EXPECT_TRUE(rules.IsCellOpen(3, 3, 0));
    EXPECT_TRUE(rules.IsCellOpen(3, 0, 1));
    // This cell was open at level 1. The board is laid out anew as it grows, so a cell open at a
    // lower level is not sure to be open at a higher one.
    EXPECT_FALSE(rules.IsCellOpen(3, 1, 1));
}

TEST_F(SaveExportTest, ReplaceIsAllOrNothing) {
    MemoryPreferenceStore store;
    store.SetInt("Before", 1);
    SaveExport::Replace(store, Game());
    // The old key must be gone as well: a replace does not merge the new values into the old, and
    // one leftover key would make the counts differ.
    EXPECT_TRUE(Same(store.Snapshot(), Game()));

    MemoryPreferenceStore refusing;
    refusing.SetInt("Before", 1);
    PreferenceSnapshot bad = Game();
    // The key sorts after the others in the game, so a store that writes in key order meets the
    // bad value last, when the good ones have already been put in and must be taken back.
    bad["Zzz"] = Float(std::numeric_limits<float>::quiet_NaN());  // refused by every store
    EXPECT_THROW(SaveExport::Replace(refusing, bad), PreferenceStoreError);
    // The old save is whole again: its one key with its old value, and nothing of the new game.
    EXPECT_EQ(refusing.Snapshot().size(), 1u);
    EXPECT_EQ(refusing.GetInt("Before"), 1);
}

// Copies on disk: rotation, the copy kept before a replace, and the start.
class SaveBackupsTest : public SaveExportTest {
protected:
    void SetUp() override {
        // The process number keeps test programs running side by side apart, and the counter does
        // the same for the tests within one program.
        _Dir = fs::temp_directory_path() /
               ("lapyard-backups-" + std::to_string(::getpid()) + "-" + std::to_string(_Count++));
        fs::create_directories(_Dir);
        std::string notice;
        _Save = SqlitePreferenceStore::Open(SavePath(), notice);
        // A failure here skips the test body, so the tests may use the save without checking it.
        ASSERT_NE(_Save, nullptr);
        SaveExport::Replace(*_Save, Game());
    }
    void TearDown() override {
        // The database is closed before its folder is deleted; an open file can keep the removal
        // from working on some systems.
        _Save.reset();
        fs::remove_all(_Dir);
    }
    std::string SavePath() const { return (_Dir / "save.db").string(); }
    // Gives the kinds in the order the store lists its copies, which is from the oldest to the
    // newest.
    std::vector<std::string> Kinds(const IBackupStore& store) const {
        std::vector<std::string> kinds;
        for (const BackupFile& f : store.List()) {
            kinds.push_back(f.kind);
        }
        return kinds;
    }

    static inline int _Count = 0;
    fs::path _Dir;
    std::unique_ptr<SqlitePreferenceStore> _Save;
    // A fixed midnight rather than the current time, so that the moments and the date in the
    // notice can be written out in the checks.
    const DateTime _Start = DateTime::FromFields(2026, 1, 1);
};

TEST_F(SaveBackupsTest, EachKindKeepsItsNewestAndTheCopyBeforeAReplaceStandsApart) {
    SqliteBackupStore store(SavePath());
    // Copies at hours 0 to 4. Three of a kind are kept, so hours 0 and 1 are dropped and 2, 3 and
    // 4 stay.
    for (int hour = 0; hour < 5; ++hour) {
        ASSERT_TRUE(SaveBackups::TakeAndRotate(store, SaveBackups::Hourly,
                                               _Start.AddSeconds(hour * 3600.0), Rules()));
    }
    std::string error;
    // The save is copied as kind import before it is replaced. The second replace an hour later
    // pushes out the first such copy, since only one is kept, but leaves the hourly ones alone.
    ASSERT_TRUE(SaveBackups::ReplaceSave(&store, *_Save, Game(), _Start.AddSeconds(5 * 3600.0),
                                         Rules(), error))
        << error;
    ASSERT_TRUE(SaveBackups::ReplaceSave(&store, *_Save, Game(), _Start.AddSeconds(6 * 3600.0),
                                         Rules(), error));
    const auto files = store.List();
    // Three hourly copies and one import. If the kinds shared one limit, the two replaces would
    // have pushed hourly copies out.
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].moment, _Start.AddSeconds(2 * 3600.0)) << "the two oldest hours went";
    EXPECT_EQ(Kinds(store), (std::vector<std::string>{"hourly", "hourly", "hourly", "import"}));
    EXPECT_EQ(files[3].moment, _Start.AddSeconds(6 * 3600.0));
}

TEST_F(SaveBackupsTest, AnEmptiedOrDamagedSaveComesBackFromTheNewestGoodCopy) {
    SqliteBackupStore store(SavePath());
    ASSERT_TRUE(SaveBackups::TakeAndRotate(store, SaveBackups::Hourly, _Start, Rules()));
    // Makes the second copy differ from the first, so the level found after the recovery tells
    // which of the two was used: 4 for the older, 5 for the newer.
    _Save->SetInt("PlayerLevel", 5);
    ASSERT_TRUE(
        SaveBackups::TakeAndRotate(store, SaveBackups::Hourly, _Start.AddSeconds(3600), Rules()));
    // The newest copy is damaged: the one before it is used.
    const std::string newest = store.PathOf(store.List().back().name);
    // Cut to its first 2048 bytes, the file is still there and still listed, but no longer holds a
    // whole database.
    fs::resize_file(newest, 2048);

    MemoryPreferenceStore emptied;
    // The last argument says whether the save itself was found damaged. Here it was read well but
    // holds nothing, which is enough to bring a copy back.
    const std::string notice = SaveBackups::RecoverAtStart(&store, emptied, Rules(), false);
    // The notice names the moment of the copy used, midnight and not one o'clock.
    EXPECT_NE(notice.find("01/01/2026 00:00:00"), std::string::npos) << notice;
    EXPECT_EQ(emptied.GetInt("PlayerLevel"), 4);

    // A save that holds a game and was read well is left alone.
    MemoryPreferenceStore playing;
    playing.SetInt("PlayerLevel", 9);
    EXPECT_EQ(SaveBackups::RecoverAtStart(&store, playing, Rules(), false), "");
    EXPECT_EQ(playing.GetInt("PlayerLevel"), 9);

    // Without a good copy, a damaged save starts fresh.
    for (const BackupFile& f : store.List()) {
        // The loop runs over the list as it was returned, so removing copies from the store does
        // not disturb it.
        store.Remove(f.name);
    }
    MemoryPreferenceStore fresh;
    // Even for a damaged save there is no notice when nothing could be brought back, and the store
    // is left empty for a new game.
    EXPECT_EQ(SaveBackups::RecoverAtStart(&store, fresh, Rules(), true), "");
    EXPECT_TRUE(fresh.Snapshot().empty());
}

}  // namespace
