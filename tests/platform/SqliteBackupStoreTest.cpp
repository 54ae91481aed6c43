// Copies of the save beside it: taken whole or not at all, checked, read back, and left
// consistent while the game writes as fast as it can.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "TempDir.h"
#include "platform/PreferenceBatch.h"
#include "platform/sqlite/SqliteBackupStore.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A fixed moment, so the file names can be written out in full: it appears in them as
// 20260304-123005.
const DateTime kNoon = DateTime::FromFields(2026, 3, 4, 12, 30, 5);

class SqliteBackupStoreTest : public ::testing::Test {
protected:
    // Stores one value of each type and keeps the save open, so the copies in these tests are
    // taken while another connection holds the file.
    void SetUp() override {
        std::string notice;
        _Save = SqlitePreferenceStore::Open(_Dir.File("save.db"), notice);
        ASSERT_NE(_Save, nullptr);
        _Save->SetInt("PlayerLevel", 7);
        _Save->SetString("PlayerCoins", "123.5");
        _Save->SetFloat("RacingCoin", 0.25f);
    }

    // Declared before the store: members are destroyed in reverse order, so the save is closed
    // before its folder object goes.
    TempDir _Dir;
    std::unique_ptr<SqlitePreferenceStore> _Save;
};

TEST_F(SqliteBackupStoreTest, TakesACopyThatReadsBackEveryValueUnderItsKindAndMoment) {
    SqliteBackupStore store(_Dir.File("save.db"));
    std::string problem;
    ASSERT_TRUE(store.Take("hourly", kNoon, nullptr, problem)) << problem;

    const auto files = store.List();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "save.db.backup-hourly-20260304-123005");
    EXPECT_EQ(files[0].kind, "hourly");
    EXPECT_EQ(files[0].moment, kNoon);

    PreferenceSnapshot values;
    ASSERT_TRUE(store.Read(files[0].name, values, problem)) << problem;
    // The size is compared too, since the three lookups below would not notice an extra row in the
    // copy.
    EXPECT_EQ(values.size(), _Save->Snapshot().size());
    EXPECT_EQ(values.at("PlayerLevel").intValue, 7);
    EXPECT_EQ(values.at("PlayerCoins").stringValue, "123.5");
    EXPECT_EQ(values.at("RacingCoin").floatValue, 0.25f);
    // One plain file is the whole copy: no journal beside it.
    EXPECT_FALSE(fs::exists(store.PathOf(files[0].name) + "-wal"));
    EXPECT_FALSE(fs::exists(store.PathOf(files[0].name) + "-journal"));
}

TEST_F(SqliteBackupStoreTest, TwoCopiesInOneSecondKeepBothAndListOldestFirst) {
    SqliteBackupStore store(_Dir.File("save.db"));
    std::string problem;
    // Taken first but dated a minute later (12:31:05), so the order of the list has to come from
    // the moment and not from the order of creation.
    ASSERT_TRUE(store.Take("daily", kNoon.AddSeconds(60), nullptr, problem));
    ASSERT_TRUE(store.Take("hourly", kNoon, nullptr, problem));
    ASSERT_TRUE(store.Take("hourly", kNoon, nullptr, problem));
    const auto files = store.List();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].name, "save.db.backup-hourly-20260304-123005");
    // The same kind in the same second gets a counter at the end of its name instead of replacing
    // the first copy.
    EXPECT_EQ(files[1].name, "save.db.backup-hourly-20260304-123005-2");
    EXPECT_EQ(files[2].kind, "daily");
    store.Remove(files[1].name);
    EXPECT_EQ(store.List().size(), 2u);
}

TEST_F(SqliteBackupStoreTest, ACopyThatFailsItsCheckLeavesNothingBehind) {
    SqliteBackupStore store(_Dir.File("save.db"));
    std::string problem;
    // The check returns a text: an empty one accepts the copy, and anything else refuses it and
    // must turn up in the problem reported.
    const bool taken = store.Take(
        "hourly", kNoon, [](const PreferenceSnapshot&) { return std::string("no cars"); }, problem);
    EXPECT_FALSE(taken);
    EXPECT_NE(problem.find("no cars"), std::string::npos);
    EXPECT_TRUE(store.List().empty());
    // The folder is searched directly because ParseName does not accept a .tmp name, so an empty
    // list alone would not rule out a leftover temporary.
    for (const auto& entry : fs::directory_iterator(_Dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".backup-"), std::string::npos)
            << entry.path();
    }
}

TEST_F(SqliteBackupStoreTest, LeftoverTemporariesGoWhenTheStoreIsMadeAndOthersStay) {
    // These files must exist before the store is constructed, since the constructor is what clears
    // them.
    const std::string leftover = _Dir.File("save.db.backup-hourly-20260304-120000.tmp");
    const std::string foreign = _Dir.File("notes.tmp");
    std::ofstream(leftover) << "half a copy";
    std::ofstream(leftover + "-journal") << "x";
    std::ofstream(foreign) << "not ours";
    SqliteBackupStore store(_Dir.File("save.db"));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_FALSE(fs::exists(leftover + "-journal"));
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_TRUE(store.List().empty());
}

TEST_F(SqliteBackupStoreTest, AFileCutShortOrForeignIsRefusedWhenRead) {
    SqliteBackupStore store(_Dir.File("save.db"));
    std::string problem;
    ASSERT_TRUE(store.Take("hourly", kNoon, nullptr, problem));
    const std::string name = store.List().at(0).name;
    // A cut at 1000 bytes keeps the 100-byte SQLite header, so looking at the start of the file is
    // not enough to refuse it.
    fs::resize_file(store.PathOf(name), 1000);
    PreferenceSnapshot values;
    EXPECT_FALSE(store.Read(name, values, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(store.Read("save.db", values, problem)) << "only copies are read";
}

TEST(SqliteBackupStoreNames, OnlyNamesOfThisSaveAreCopies) {
    BackupFile file;
    const std::string prefix = "save.db.backup-";
    EXPECT_TRUE(SqliteBackupStore::ParseName(prefix, "save.db.backup-daily-20260101-000000", file));
    // The counter may have more than one digit.
    EXPECT_TRUE(
        SqliteBackupStore::ParseName(prefix, "save.db.backup-import-20260101-000000-12", file));
    // Each name breaks one rule: a .tmp ending, month 13, a capital in the kind, a date of seven
    // digits, a stray x after the time, another save's prefix, and a journal ending.
    for (const char* name :
         {"save.db.backup-daily-20260101-000000.tmp", "save.db.backup-daily-20261301-000000",
          "save.db.backup-Daily-20260101-000000", "save.db.backup-daily-2026010-000000",
          "save.db.backup-daily-20260101-000000x", "other.db.backup-daily-20260101-000000",
          "save.db.backup-daily-20260101-000000-journal"}) {
        EXPECT_FALSE(SqliteBackupStore::ParseName(prefix, name, file)) << name;
    }
}

// The game writes two values that belong together in batches while copies are taken: no
// copy may hold one without the other.
TEST_F(SqliteBackupStoreTest, CopiesTakenDuringHeavyWritingAreConsistent) {
    // Atomic because this thread sets it while the writer thread polls it.
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        std::string notice;
        // The writer opens a connection of its own, so its commits compete with the copying as
        // those of a separate user of the file would.
        auto save = SqlitePreferenceStore::Open(_Dir.File("save.db"), notice);
        for (int n = 0; !stop && save; ++n) {
            PreferenceBatch batch(save.get());
            save->SetInt("ItemStatic-0-0", n);
            save->SetInt("ItemMoving-0-0", n);
            // About 4000 bytes of filler per batch, with a letter that changes each round, keep
            // many bytes of the file changing while it is copied.
            for (int k = 0; k < 20; ++k) {
                save->SetString("Filler-" + std::to_string(k), std::string(200, 'a' + n % 26));
            }
            batch.Commit();
        }
    });
    SqliteBackupStore store(_Dir.File("save.db"));
    int taken = 0;
    // Returns an empty text when the pair agrees. Both keys missing is also fine, because a copy
    // may be taken before the writer's first batch.
    auto twins = [](const PreferenceSnapshot& values) {
        auto parked = values.find("ItemStatic-0-0");
        auto running = values.find("ItemMoving-0-0");
        if ((parked == values.end()) != (running == values.end())) {
            return std::string("one twin without the other");
        }
        if (parked != values.end() && parked->second.intValue != running->second.intValue) {
            return std::string("twins differ");
        }
        return std::string();
    };
    // A failure is recorded without leaving the test: returning while the writer is still joinable
    // would end the whole program.
    for (int i = 0; i < 40; ++i) {
        std::string problem;
        if (store.Take("hourly", kNoon.AddSeconds(i), twins, problem)) {
            ++taken;
        } else {
            ADD_FAILURE() << problem;
        }
    }
    stop = true;
    writer.join();
    EXPECT_EQ(taken, 40);
    // The check ran once during Take; running it again on what Read returns covers the finished
    // files as well.
    for (const BackupFile& file : store.List()) {
        PreferenceSnapshot values;
        std::string problem;
        ASSERT_TRUE(store.Read(file.name, values, problem)) << problem;
        EXPECT_EQ(twins(values), "") << file.name;
    }
}

}  // namespace
