// A phone kills the game without warning. Whatever moment the kill lands on, the save
// must reopen intact and hold at least every value a Set had returned for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/PreferenceBatch.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace {

// The child: writes increasing values under one key and reports each one that returned.
void WriteBurst(const std::string& path, int reportFd) {
    std::string notice;
    auto store = SqlitePreferenceStore::Open(path, notice);
    if (!store) {
        _exit(2);
    }
    for (std::int32_t value = 1;; ++value) {
        store->SetInt("Coins", value);
        store->SetString("LastTimeOnline", std::to_string(value));
        if (write(reportFd, &value, sizeof value) != sizeof value) {
            _exit(3);
        }
    }
}

// The child: writes pairs that belong together (the two cells of a swap) in batches.
void WriteSwaps(const std::string& path, int reportFd) {
    std::string notice;
    auto store = SqlitePreferenceStore::Open(path, notice);
    if (!store) {
        _exit(2);
    }
    for (std::int32_t value = 1;; ++value) {
        PreferenceBatch swap(store.get());
        store->SetInt("ItemStatic-0-0", value);
        store->SetInt("ItemStatic-1-0", -value);
        swap.Commit();
        if (write(reportFd, &value, sizeof value) != sizeof value) {
            _exit(3);
        }
    }
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) {
        sqlite3_close(raw);
        return "cannot open";
    }
    SqliteDatabase db(raw);
    sqlite3_stmt* rawStatement = nullptr;
    sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &rawStatement, nullptr);
    SqliteStatement statement(rawStatement);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) {
        return "no result";
    }
    return reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
}

// Runs `writer` in a child that reports every value it has written, lets it get some
// writes done, kills it at a moment of chance and returns the last value it reported
// (0 when the child did not die of the kill).
std::int32_t KillWriterAtRandom(const std::string& path, void (*writer)(const std::string&, int),
                                std::mt19937& random) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "no pipe";
        return 0;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        writer(path, pipeFds[1]);
        _exit(4);
    }
    close(pipeFds[1]);
    std::int32_t reported = 0;
    std::int32_t value = 0;
    while (reported < 20 && read(pipeFds[0], &value, sizeof value) == sizeof value) {
        reported = value;
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Everything still in the pipe was reported before the kill.
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) {
        reported = value;
    }
    close(pipeFds[0]);
    if (!WIFSIGNALED(status)) {
        ADD_FAILURE() << "child ended by itself, status " << status;
        return 0;
    }
    return reported;
}

TEST(SqliteKillSafetyTest, KilledWriterLeavesAnIntactSaveWithEveryReturnedValue) {
    LogCapture quiet;
    std::mt19937 random(20240307);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        TempDir dir;
        const std::string path = dir.File("save.db");
        const std::int32_t reported = KillWriterAtRandom(path, WriteBurst, random);
        ASSERT_GT(reported, 0);

        EXPECT_EQ(IntegrityCheck(path), "ok");
        std::string notice;
        auto store = SqlitePreferenceStore::Open(path, notice);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(notice, "");
        const int stored = store->GetInt("Coins");
        EXPECT_GE(stored, reported);
        // The child was at most one write further than its last report.
        EXPECT_LE(stored, reported + 1);
        const std::string text = store->GetString("LastTimeOnline");
        EXPECT_TRUE(text == std::to_string(stored) || text == std::to_string(stored - 1)) << text;
    }
}

// Values written in one batch are found together after any kill, never one without the
// other.
TEST(SqliteKillSafetyTest, KilledBatchLeavesBothValuesOrNeither) {
    LogCapture quiet;
    std::mt19937 random(20261223);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        TempDir dir;
        const std::string path = dir.File("save.db");
        const std::int32_t reported = KillWriterAtRandom(path, WriteSwaps, random);
        ASSERT_GT(reported, 0);

        std::string notice;
        auto store = SqlitePreferenceStore::Open(path, notice);
        ASSERT_NE(store, nullptr);
        const int first = store->GetInt("ItemStatic-0-0");
        EXPECT_EQ(store->GetInt("ItemStatic-1-0"), -first);
        EXPECT_GE(first, reported);
        EXPECT_LE(first, reported + 1);
    }
}

}  // namespace
