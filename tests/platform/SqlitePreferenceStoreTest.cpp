/*
 * Runs the SQLite preference store against real files in a temporary folder and checks it from
 * three sides: through the store, through a second plain connection, and by the bytes on disk. The
 * fixture opens the store and, unless the caller asks for the notice, fails the test when there is
 * one. Small helpers build, damage and read files behind the store's back. The tests go from
 * ordinary use through batches and refused writes to damaged and locked saves, where the old data
 * must be kept. Several close the store before reopening it, so that the values come from the
 * file.
 */
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/PreferenceBatch.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// which some comparisons below rely on.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content, creating the file if needed; the stream is flushed and closed on
// return, so the bytes are there for the next open.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes in each run, so a failing damage case can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 engine(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(engine() & 0xff);
    }
    return bytes;
}

// A plain connection of its own, to look at or tamper with the file behind the store.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        // Kept even after a failed open, since SQLite usually hands out a handle then too and it
        // still has to be closed.
        _Db.reset(raw);
    }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        const int code = sqlite3_exec(_Db.get(), sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(code, SQLITE_OK) << sql << ": " << (error ? error : "");
        // SQLite allocates the message, so it must be released with its own function; a null
        // pointer is accepted.
        sqlite3_free(error);
    }
    std::string Text(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_Db.get(), sql.c_str(), -1, &raw, nullptr), SQLITE_OK)
            << sqlite3_errmsg(_Db.get());
        // Owned from here on, so the early return below also finalizes the statement. An
        // unfinished one would keep its read open and could get in the way of later steps on the
        // file.
        SqliteStatement statement(raw);
        if (sqlite3_step(statement.get()) != SQLITE_ROW) {
            return "<no row>";
        }
        const unsigned char* text = sqlite3_column_text(statement.get(), 0);
        // The text belongs to the statement. It is copied into the returned string before the
        // statement is destroyed.
        return text ? reinterpret_cast<const char*>(text) : "<null>";
    }

private:
    SqliteDatabase _Db;
};

class SqlitePreferenceStoreTest : public testing::Test {
protected:
    // Opens the store at _Path. The notice starts as "unset", so the check for an empty one also
    // proves that Open cleared it. A test that expects a notice passes noticeOut and checks the
    // text itself.
    std::unique_ptr<SqlitePreferenceStore> OpenStore(std::string* noticeOut = nullptr) {
        std::string notice = "unset";
        auto store = SqlitePreferenceStore::Open(_Path, notice);
        if (noticeOut != nullptr) {
            *noticeOut = notice;
        } else {
            EXPECT_EQ(notice, "");
        }
        return store;
    }

    // Every entry of the folder whose name starts with "save.db.damaged-".
    std::vector<fs::path> DamagedEntries() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_Dir.Path())) {
            if (entry.path().filename().string().rfind("save.db.damaged-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        // Folder order is unspecified. Sorted, a moved save comes before its own "-wal" file,
        // because the shorter name is a prefix of the longer.
        std::sort(found.begin(), found.end());
        return found;
    }

    LogCapture _Log;
    TempDir _Dir;
    // Built from _Dir, so it has to be declared after it.
    std::string _Path = _Dir.File("save.db");
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopening) {
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("PlayerLevel", 12);
        store->SetFloat("Coins", 987.625f);
        store->SetString("LastTimeOnline", "03/07/2024 18:05:09");
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
        store->SetString("Retyped", "text");
        // The key changes type: the integer must replace the text, not sit beside it as a second
        // value.
        store->SetInt("Retyped", 5);
        // A checkpoint between writes leaves some values in the main file and a later one in the
        // journal; both must come back.
        store->Checkpoint();
        store->SetInt("PlayerLevel", 13);
    }
    // A clean close folds the journal back into the file.
    EXPECT_FALSE(fs::exists(_Path + "-wal"));
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("PlayerLevel"), 13);
    EXPECT_EQ(store->GetFloat("Coins"), 987.625f);
    EXPECT_EQ(store->GetString("LastTimeOnline"), "03/07/2024 18:05:09");
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetInt("Retyped"), 5);
    EXPECT_EQ(store->GetString("Retyped", "default"), "default");
    // PlayerLevel, Coins, LastTimeOnline and Retyped; the deleted key is not counted.
    EXPECT_EQ(store->Snapshot().size(), 4u);

    store->DeleteAll();
    // Closed first, because a plain assignment would open the new store while the old one still
    // had the file.
    store.reset();
    store = OpenStore();
    EXPECT_TRUE(store->Snapshot().empty());
}

TEST_F(SqlitePreferenceStoreTest, EachSetIsCommittedBeforeItReturns) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 41);
    store->SetString("Name", "racer");
    // Another connection sees the values while the store is still open: nothing waits in
    // a transaction or a buffer of ours.
    RawDb other(_Path);
    EXPECT_EQ(other.Text("SELECT value FROM preferences WHERE key = 'Coins'"), "41");
    EXPECT_EQ(other.Text("SELECT value FROM preferences WHERE key = 'Name'"), "racer");
    EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(SqlitePreferenceStoreTest, ABatchReachesTheFileWholeAtItsCommit) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("ItemStatic-0-0", 3);
    store->SetInt("ItemStatic-1-0", 5);
    RawDb other(_Path);
    {
        PreferenceBatch swap(store.get());
        store->SetInt("ItemStatic-0-0", 5);
        store->SetInt("ItemStatic-1-0", 3);
        EXPECT_EQ(store->GetInt("ItemStatic-0-0"), 5);  // the game reads its own writes
        // In WAL mode a reader is not blocked by an open write transaction and sees the last
        // commit, which is still 3.
        EXPECT_EQ(other.Text("SELECT value FROM preferences WHERE key = 'ItemStatic-0-0'"), "3");
        swap.Commit();
    }
    EXPECT_EQ(other.Text("SELECT value FROM preferences WHERE key = 'ItemStatic-0-0'"), "5");
    EXPECT_EQ(other.Text("SELECT value FROM preferences WHERE key = 'ItemStatic-1-0'"), "3");
    store->SetInt("Coins", 1);  // back to one commit per write
    EXPECT_EQ(other.Text("SELECT value FROM preferences WHERE key = 'Coins'"), "1");
}

// A batch is undone when it is left without its commit (a refused write on the way), and
// when an inner batch was undone: the outer commit is then refused as a whole.
TEST_F(SqlitePreferenceStoreTest, AnUndoneBatchLeavesValuesAndFileAsBefore) {
    struct Case {
        const char* name;
        bool innerCommits;
        bool outerCommits;
    };
    const Case cases[] = {{"left without commit", true, false},
                          {"inner batch undone", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stores of the previous round are closed by now, so removing the file gives this
        // round a new save. In the first round there is nothing to remove, which is not an error.
        fs::remove(_Path);
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetString("PlayerCoins", "999");
        store->SetInt("PlayerCoinsUnit", 2);
        bool refused = false;
        try {
            PreferenceBatch balance(store.get());
            store->SetString("PlayerCoins", "1.2");
            {
                PreferenceBatch inner(store.get());
                // The inner batch changes one key, adds one and deletes one, so undoing it has to
                // cover all three kinds of write.
                store->SetInt("PlayerCoinsUnit", 3);
                store->SetInt("NewKey", 7);
                store->DeleteKey("PlayerCoins");
                if (c.innerCommits) {
                    inner.Commit();
                }
            }
            if (c.outerCommits) {
                balance.Commit();
            }
        } catch (const PreferenceStoreError&) {
            refused = true;
        }
        // In the first case the outer batch is simply left, and nothing is thrown. In the second
        // its Commit throws because the inner one was undone. So a refusal is expected exactly
        // when the outer commit is attempted.
        EXPECT_EQ(refused, c.outerCommits);
        EXPECT_EQ(store->GetString("PlayerCoins"), "999");
        EXPECT_EQ(store->GetInt("PlayerCoinsUnit"), 2);
        EXPECT_FALSE(store->HasKey("NewKey"));
        // Reads the values again from the file, in case the undo had reached the open store but
        // not the disk.
        store.reset();
        auto reopened = OpenStore();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetString("PlayerCoins"), "999");
        EXPECT_EQ(reopened->GetInt("PlayerCoinsUnit"), 2);
        EXPECT_FALSE(reopened->HasKey("NewKey"));
    }
}

// A batch the file cannot start (another program holds it) leaves the writes to go one by
// one, each refused or stored on its own, and leaves no batch open behind it.
TEST_F(SqlitePreferenceStoreTest, ABatchTheFileCannotStartLetsWritesGoOneByOne) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 10);
    RawDb other(_Path);
    other.Exec("BEGIN IMMEDIATE");  // holds the write lock past our busy wait
    {
        PreferenceBatch batch(store.get());
        EXPECT_NE(_Log.Find(LogLevel::Error, {"Could not start a batch"}), "");
        EXPECT_THROW(store->SetInt("Coins", 11), PreferenceStoreError);
        other.Exec("ROLLBACK");
        store->SetInt("Coins", 12);
        EXPECT_EQ(other.Text("SELECT value FROM preferences WHERE key = 'Coins'"), "12");
        // The batch never started, so there is nothing to commit; the call must not throw or take
        // back the 12 already stored.
        batch.Commit();
    }
    EXPECT_EQ(store->GetInt("Coins"), 12);
    store->SetInt("Coins", 13);
    // The other connection sees 13 at once, which shows that no transaction was left open.
    EXPECT_EQ(other.Text("SELECT value FROM preferences WHERE key = 'Coins'"), "13");
}

TEST_F(SqlitePreferenceStoreTest, MissingFoldersAreCreated) {
    // Changed before the store is opened; two folder levels are missing.
    _Path = _Dir.File("deep/er/save.db");
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("x", 1);
    EXPECT_TRUE(fs::is_regular_file(_Path));
    EXPECT_EQ(store->Path(), _Path);
}

TEST_F(SqlitePreferenceStoreTest, ZeroLengthFileIsANewSave) {
    // SQLite takes an empty file for a new database, so this must not count as damage or give a
    // notice.
    WriteBytes(_Path, "");
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("x", 1);
    EXPECT_TRUE(DamagedEntries().empty());
    EXPECT_EQ(store->GetInt("x"), 1);
}

TEST_F(SqlitePreferenceStoreTest, WriteRefusedByTheFileKeepsTheOldValue) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 10);
    RawDb other(_Path);
    other.Exec("BEGIN IMMEDIATE");  // holds the write lock past our busy wait
    EXPECT_THROW(store->SetInt("Coins", 11), PreferenceStoreError);
    // The refused write must not show in later reads, or the game would go on with a value the
    // file does not have.
    EXPECT_EQ(store->GetInt("Coins"), 10);
    EXPECT_NE(_Log.Find(LogLevel::Error, {"Could not store key Coins"}), "");
    other.Exec("ROLLBACK");

    // The same write succeeds once the lock is gone, so a refusal does not put the store out of
    // use.
    store->SetInt("Coins", 11);
    EXPECT_EQ(store->GetInt("Coins"), 11);
}

TEST_F(SqlitePreferenceStoreTest, NonFiniteFloatNeverReachesTheFile) {
    {
        auto store = OpenStore();
        store->SetFloat("Coins", 2.0f);
        // SQLite stores a NaN as NULL, which would replace the good 2.0 with a row that is ignored
        // at the next load.
        EXPECT_THROW(store->SetFloat("Coins", std::nanf("")), PreferenceStoreError);
    }
    RawDb raw(_Path);
    EXPECT_EQ(raw.Text("SELECT value FROM preferences WHERE key = 'Coins'"), "2.0");
}

TEST_F(SqlitePreferenceStoreTest, RowsThatDoNotMatchTheirTypeAreIgnored) {
    {
        // Opened and closed once to create the table that the raw inserts below need.
        auto store = OpenStore();
        store->SetInt("Good", 3);
    }
    {
        RawDb raw(_Path);
        // Type 0 goes with integers, 1 with floats and 2 with text. 1099511627776 is 2 to the
        // power of 40, too big for a 32-bit int, and 1e300 is far above the largest float, about
        // 3.4e38. The last row is a good one: a whole number is accepted as a float.
        raw.Exec(
            "INSERT INTO preferences (key, type, value) VALUES"
            " ('IntAsText', 0, 'seven'), ('FloatAsNull', 1, NULL), ('TextAsInt', 2, 5),"
            " ('UnknownType', 9, 1), ('IntTooBig', 0, 1099511627776),"
            " ('FloatTooBig', 1, 1e300), ('FloatFromInt', 1, 4)");
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Good"), 3);
    for (const char* key :
         {"IntAsText", "FloatAsNull", "TextAsInt", "UnknownType", "IntTooBig", "FloatTooBig"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store->HasKey(key));
        // An ignored row behaves like a missing key, so the caller's default comes back.
        EXPECT_EQ(store->GetInt(key, -1), -1);
        EXPECT_NE(_Log.Find(LogLevel::Warning, {"Ignored", key}), "");
    }
    EXPECT_EQ(store->GetFloat("FloatFromInt"), 4.0f);
    // Writing over an ignored row repairs it.
    store->SetInt("IntAsText", 7);
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("IntAsText"), 7);
}

// A save that is not ours, or no longer readable, is moved aside byte for byte, and the
// game starts a new save rather than stopping or overwriting it.
struct DamageCase {
    const char* name;
    // Leaves a damaged or foreign file at the given path, where nothing exists yet, and closes
    // whatever it opened.
    std::function<void(const std::string& path)> make;
};

// The store is closed on return, which folds the journal into the file, so callers can cut or
// overwrite a complete save. The number of keys sets the size: 200 keys hold 40000 bytes of text,
// enough to spread over several pages.
void MakeValidSave(const std::string& path, int keys) {
    std::string notice;
    auto store = SqlitePreferenceStore::Open(path, notice);
    for (int i = 0; i < keys; ++i) {
        store->SetString("key" + std::to_string(i),
                         std::string(200, static_cast<char>('a' + i % 26)));
    }
}

void OverwriteAt(const std::string& path, std::size_t offset, const std::string& bytes) {
    std::string content = ReadBytes(path);
    // The range must lie inside the file, so that the damage does not change its length. On
    // failure this returns from the helper and leaves the file untouched.
    ASSERT_GE(content.size(), offset + bytes.size());
    content.replace(offset, bytes.size(), bytes);
    WriteBytes(path, content);
}

const DamageCase kDamageCases[] = {
    {"RandomBytes", [](const std::string& path) { WriteBytes(path, RandomBytes(8192, 1)); }},
    {"ShortJunk", [](const std::string& path) { WriteBytes(path, "not a save"); }},
    {"TruncatedSave",
     [](const std::string& path) {
         MakeValidSave(path, 200);
         // The first half keeps a valid header, but that header describes a longer file.
         const std::string content = ReadBytes(path);
         WriteBytes(path, content.substr(0, content.size() / 2));
     }},
    {"HeaderOnly",
     [](const std::string& path) {
         MakeValidSave(path, 3);
         // 100 bytes is the length of the SQLite header, so no page is complete.
         WriteBytes(path, ReadBytes(path).substr(0, 100));
     }},
    {"BadMagic",
     [](const std::string& path) {
         MakeValidSave(path, 3);
         // Changes the last character of the format name and leaves the rest of the save intact.
         OverwriteAt(path, 0, "SQLite format 9");
     }},
    {"GarbageInATablePage",
     [](const std::string& path) {
         MakeValidSave(path, 200);
         // With pages of 4096 bytes this replaces the third one, from offset 8192. The header and
         // first page stay valid, so the damage does not show until that page is read.
         OverwriteAt(path, 4096 * 2, RandomBytes(4096, 2));
     }},
    {"ForeignDatabase",
     [](const std::string& path) {
         // A healthy SQLite file of some other program: it has to be told apart by its tables, not
         // by a read error.
         RawDb raw(path);
         raw.Exec("CREATE TABLE scores (name TEXT, points INTEGER)");
         raw.Exec("INSERT INTO scores VALUES ('ann', 3)");
     }},
    {"ForeignTableOfOurName",
     [](const std::string& path) {
         RawDb raw(path);
         // The table name matches but the key, type and value columns are missing, so checking for
         // the name alone would let it through.
         raw.Exec("CREATE TABLE preferences (name TEXT, data BLOB)");
     }},
};

class DamagedSaveTest : public SqlitePreferenceStoreTest,
                        public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSaveTest, IsMovedAsideKeptAndReplacedByANewSave) {
    GetParam().make(_Path);
    // Read before opening, because the store moves the file away from this path.
    const std::string original = ReadBytes(_Path);

    std::string notice;
    auto store = OpenStore(&notice);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(notice, SqlitePreferenceStore::kDamagedNotice);
    EXPECT_TRUE(store->Snapshot().empty());

    const auto damaged = DamagedEntries();
    ASSERT_EQ(damaged.size(), 1u);
    // Compared as a flag: a failure would print kilobytes of page bytes.
    EXPECT_TRUE(ReadBytes(damaged[0].string()) == original) << "damaged copy differs";
    EXPECT_NE(_Log.Find(LogLevel::Warning, {_Path, damaged[0].string()}), "");

    store->SetInt("Coins", 5);
    store.reset();
    // Opened without asking for the notice, so this also checks that the new save is accepted
    // quietly.
    store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins"), 5);
    EXPECT_EQ(DamagedEntries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSaveTest, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                             // Used as the end of the test's name, so a case name may hold just
                             // letters, digits and underscores, and no two may be equal.
                             return std::string(info.param.name);
                         });

TEST_F(SqlitePreferenceStoreTest, AFolderInThePlaceOfTheSaveIsMovedAside) {
    fs::create_directories(_Path);
    WriteBytes(_Path + "/inside.txt", "kept");
    std::string notice;
    auto store = OpenStore(&notice);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(notice, SqlitePreferenceStore::kDamagedNotice);
    const auto damaged = DamagedEntries();
    ASSERT_EQ(damaged.size(), 1u);
    // Moving the folder must take its contents along.
    EXPECT_EQ(ReadBytes((damaged[0] / "inside.txt").string()), "kept");
    store->SetInt("x", 1);
}

TEST_F(SqlitePreferenceStoreTest, JournalFilesTravelWithTheDamagedSave) {
    // A journal left beside a damaged save must not be replayed into the new one, nor
    // deleted: it may hold the player's last writes.
    const std::function<void(const std::string&)> damages[] = {
        [](const std::string& path) { WriteBytes(path, RandomBytes(4096, 3)); },
        [](const std::string& path) {
            MakeValidSave(path, 200);
            OverwriteAt(path, 4096 * 2, RandomBytes(4096, 4));
        },
    };
    for (std::size_t i = 0; i < std::size(damages); ++i) {
        SCOPED_TRACE(testing::Message() << "damage " << i);
        // Clears what the previous round moved aside, so the count of two below belongs to this
        // round.
        for (const fs::path& old : DamagedEntries()) {
            fs::remove(old);
        }
        damages[i](_Path);
        // Written after the damage: the second recipe opens a store at this path and would
        // otherwise meet the journal itself.
        WriteBytes(_Path + "-wal", "old journal");
        std::string notice;
        auto store = OpenStore(&notice);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(notice, SqlitePreferenceStore::kDamagedNotice);
        const auto damaged = DamagedEntries();
        ASSERT_EQ(damaged.size(), 2u);  // the save and its journal; the index is rebuilt
        // The first entry is the save. Its journal must carry the same new name plus "-wal", since
        // that is how SQLite pairs the two.
        EXPECT_EQ(ReadBytes(damaged[0].string() + "-wal"), "old journal");
        store->SetInt("x", 1);
        // A missing file reads as empty, so this holds whether or not the new save has a journal
        // at this moment.
        EXPECT_NE(ReadBytes(_Path + "-wal"), "old journal");
        store.reset();
        EXPECT_EQ(OpenStore()->GetInt("x"), 1);
        // The next recipe must start without the save made in this round.
        fs::remove(_Path);
    }
}

TEST_F(SqlitePreferenceStoreTest, TwoDamagedSavesInARowAreBothKept) {
    WriteBytes(_Path, "first damage");
    std::string notice;
    // The returned store is a temporary and closes at the end of this statement, so the next write
    // damages a file that nobody holds open.
    ASSERT_NE(OpenStore(&notice), nullptr);
    WriteBytes(_Path, "second damage");
    ASSERT_NE(OpenStore(&notice), nullptr);
    const auto damaged = DamagedEntries();
    ASSERT_EQ(damaged.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(damaged[0].string()),
                                         ReadBytes(damaged[1].string())};
    // The names need not sort in the order of the damage, so the contents are put in a known order
    // before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "first damage");
    EXPECT_EQ(contents[1], "second damage");
}

TEST_F(SqlitePreferenceStoreTest, ALockedSaveIsLeftWhereItIs) {
    {
        auto store = OpenStore();
        store->SetInt("Coins", 99);
    }
    RawDb other(_Path);
    // In WAL mode a writer does not keep readers out. With a rollback journal the exclusive
    // transaction blocks reading too, so the store cannot even look at the file. The switch needs
    // the earlier store closed, as it is refused while another connection is open.
    other.Exec("PRAGMA journal_mode = DELETE");
    other.Exec("BEGIN EXCLUSIVE");
    other.Exec("UPDATE preferences SET value = 100 WHERE key = 'Coins'");

    std::string notice;
    auto store = OpenStore(&notice);
    EXPECT_EQ(store, nullptr);
    EXPECT_EQ(notice, SqlitePreferenceStore::kUnavailableNotice);
    // A busy file is not a damaged one: moving it aside would take a good save away from the
    // program using it.
    EXPECT_TRUE(DamagedEntries().empty());
    EXPECT_NE(_Log.Find(LogLevel::Error, {"Could not open save file", _Path}), "");

    other.Exec("ROLLBACK");
    store = OpenStore();
    ASSERT_NE(store, nullptr);
    // The change to 100 was rolled back, so the value from before the lock is found.
    EXPECT_EQ(store->GetInt("Coins"), 99);
}

}  // namespace
