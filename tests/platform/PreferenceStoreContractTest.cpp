// The rules every preference store keeps, run against the in-memory store and the save
// file alike, so headless runs and tests see what the player's device sees.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/IPreferenceStore.h"
#include "platform/PreferenceBatch.h"
#include "platform/memory/MemoryPreferenceStore.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace {

// A store under test: its name, used in the test names, and how to make one. The maker gets the
// test's temporary folder, which a store without a file can ignore.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<IPreferenceStore>(const TempDir&)> make;
};

// Tests use the store through its interface only, so a rule holds for a new kind of store as soon
// as it has an entry in kKinds.
class PreferenceStoreContract : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        _Store = GetParam().make(_Dir);
        // A store that could not be opened stops the test here, before Store() would dereference
        // null.
        ASSERT_NE(_Store, nullptr);
    }

    IPreferenceStore& Store() { return *_Store; }

    // The order of these members matters: they are destroyed from the bottom up, so the store goes
    // before the folder holding its file, and log lines are still captured while both are cleaned
    // up.
    LogCapture _Log;
    TempDir _Dir;
    std::unique_ptr<IPreferenceStore> _Store;
};

// Reading must not create the key either: after five reads it still does not exist.
TEST_P(PreferenceStoreContract, MissingKeysGiveTheDefault) {
    EXPECT_EQ(Store().GetInt("Coins"), 0);
    EXPECT_EQ(Store().GetInt("Coins", 7), 7);
    EXPECT_EQ(Store().GetFloat("Coins", 1.5f), 1.5f);
    EXPECT_EQ(Store().GetString("Coins"), "");
    EXPECT_EQ(Store().GetString("Coins", "01/01/2000"), "01/01/2000");
    EXPECT_FALSE(Store().HasKey("Coins"));
}

TEST_P(PreferenceStoreContract, ValuesReadBackAsWritten) {
    Store().SetInt("Level", -42);
    Store().SetInt("Max", std::numeric_limits<int>::max());
    Store().SetFloat("Coins", 123.456f);
    // The smallest positive float is lost if a store rounds through short decimal text or flushes
    // tiny values to zero.
    Store().SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    Store().SetString("Last", "03/07/2024 18:05:09");
    Store().SetString("Empty", "");
    // The explicit length keeps the zero byte inside the string; built from the literal alone it
    // would end after "a". The bytes above 0x7f must come back unchanged too.
    Store().SetString("Text", std::string("a\0b", 3) + " \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7");
    EXPECT_EQ(Store().GetInt("Level"), -42);
    EXPECT_EQ(Store().GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Store().GetFloat("Coins"), 123.456f);
    EXPECT_EQ(Store().GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(Store().GetString("Last"), "03/07/2024 18:05:09");
    EXPECT_TRUE(Store().HasKey("Empty"));
    EXPECT_EQ(Store().GetString("Empty", "x"), "");
    EXPECT_EQ(Store().GetString("Text"),
              std::string("a\0b", 3) + " \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7");
}

// Values are not converted: the string "12" is not the number 12, and an int is not handed out as
// a float. The caller's default is returned as if the key were missing.
TEST_P(PreferenceStoreContract, ReadingAnotherTypeGivesTheDefault) {
    Store().SetString("Coins", "12");
    EXPECT_EQ(Store().GetInt("Coins", -1), -1);
    EXPECT_EQ(Store().GetFloat("Coins", -1.0f), -1.0f);
    EXPECT_EQ(Store().GetString("Coins"), "12");

    // A later write of another type replaces the value and its type.
    Store().SetInt("Coins", 12);
    EXPECT_EQ(Store().GetInt("Coins"), 12);
    EXPECT_EQ(Store().GetString("Coins", "none"), "none");
    EXPECT_EQ(Store().GetFloat("Coins", -1.0f), -1.0f);
}

TEST_P(PreferenceStoreContract, DeleteRemovesOneKeyOrAll) {
    Store().SetInt("A", 1);
    Store().SetInt("B", 2);
    Store().DeleteKey("A");
    // Deleting a key that does not exist is no error and must not throw.
    Store().DeleteKey("Never there");
    EXPECT_FALSE(Store().HasKey("A"));
    EXPECT_EQ(Store().GetInt("A", 9), 9);
    EXPECT_TRUE(Store().HasKey("B"));
    Store().DeleteAll();
    EXPECT_FALSE(Store().HasKey("B"));
    EXPECT_TRUE(Store().Snapshot().empty());
}

// Tried on an existing key and on a new one: the first has to keep its 5, and the second must not
// come into being through the failed write.
TEST_P(PreferenceStoreContract, NonFiniteFloatsAreRefusedAndChangeNothing) {
    Store().SetFloat("Coins", 5.0f);
    const float refused[] = {std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    for (float value : refused) {
        EXPECT_THROW(Store().SetFloat("Coins", value), PreferenceStoreError);
        EXPECT_THROW(Store().SetFloat("Fresh", value), PreferenceStoreError);
    }
    EXPECT_EQ(Store().GetFloat("Coins"), 5.0f);
    EXPECT_FALSE(Store().HasKey("Fresh"));
    EXPECT_NE(_Log.Find(LogLevel::Error, {"not finite", "Coins"}), "");
}

// Written in the order b, c, a and expected back as a, b, c, so the order comes from the keys and
// not from the writes.
TEST_P(PreferenceStoreContract, SnapshotIsSortedAndTyped) {
    Store().SetString("b", "two");
    Store().SetInt("c", 3);
    Store().SetFloat("a", 1.5f);
    const auto snapshot = Store().Snapshot();
    ASSERT_EQ(snapshot.size(), 3u);
    auto it = snapshot.begin();
    EXPECT_EQ(it->first, "a");
    EXPECT_EQ(it->second.type, PreferenceValue::Type::Float);
    EXPECT_EQ(it->second.floatValue, 1.5f);
    ++it;
    EXPECT_EQ(it->first, "b");
    EXPECT_EQ(it->second.type, PreferenceValue::Type::String);
    EXPECT_EQ(it->second.stringValue, "two");
    ++it;
    EXPECT_EQ(it->first, "c");
    EXPECT_EQ(it->second.type, PreferenceValue::Type::Int);
    EXPECT_EQ(it->second.intValue, 3);
}

// A batch is one change: committed, all of it stays; undone (left without its commit, or
// with an inner batch undone), every key is as before it, created keys gone, deleted back.
TEST_P(PreferenceStoreContract, BatchesKeepAllOrNothing) {
    // Commit finishes both batches, Leave drops the outer one after the inner was committed, and
    // InnerUndone drops the inner one and then tries to commit the outer.
    enum class End { Commit, Leave, InnerUndone };
    for (End end : {End::Commit, End::Leave, End::InnerUndone}) {
        SCOPED_TRACE(static_cast<int>(end));
        // The three rounds share one store, so keys left by the round before, such as "After",
        // have to go first.
        Store().DeleteAll();
        Store().SetString("PlayerCoins", "999");
        Store().SetInt("PlayerCoinsUnit", 2);
        bool refused = false;
        try {
            PreferenceBatch outer(&Store());
            Store().SetString("PlayerCoins", "1.2");
            // The key is deleted in the outer batch and made again in the inner one, so undoing
            // has to bring back the value from before both: 2, not 3 and not missing.
            Store().DeleteKey("PlayerCoinsUnit");
            {
                PreferenceBatch inner(&Store());
                Store().SetInt("PlayerCoinsUnit", 3);
                Store().SetFloat("Fresh", 1.5f);
                // Without the commit, the inner batch is undone when it goes out of scope at the
                // closing brace.
                if (end != End::InnerUndone) {
                    inner.Commit();
                }
            }
            // After an undone inner batch this commit throws, since keeping only the outer half
            // would break the all-or-nothing rule.
            if (end != End::Leave) {
                outer.Commit();
            }
        } catch (const PreferenceStoreError&) {
            refused = true;
        }
        // Just leaving a batch is silent; the exception belongs to the attempt to commit around an
        // undone part.
        EXPECT_EQ(refused, end == End::InnerUndone);
        const bool kept = end == End::Commit;
        EXPECT_EQ(Store().GetString("PlayerCoins"), kept ? "1.2" : "999");
        EXPECT_EQ(Store().GetInt("PlayerCoinsUnit"), kept ? 3 : 2);
        EXPECT_EQ(Store().HasKey("Fresh"), kept);
        Store().SetInt("After", 1);  // no batch is left open
        EXPECT_EQ(Store().GetInt("After"), 1);
    }
}

// The text is compared in full, so both stores have to give the same message and not one with
// details of their own storage.
TEST_P(PreferenceStoreContract, RefusedWriteMessageIsTheGamesOwn) {
    try {
        Store().SetFloat("Coins", std::numeric_limits<float>::quiet_NaN());
        FAIL() << "no exception";
    } catch (const PreferenceStoreError& error) {
        EXPECT_STREQ(error.what(), "Could not store preference value");
    }
}

// The file store opens save.db in the folder of the running test, so every test begins with an
// empty store. The notice it may give is not looked at here.
const StoreKind kKinds[] = {
    {"Memory", [](const TempDir&) { return std::make_unique<MemoryPreferenceStore>(); }},
    {"Sqlite",
     [](const TempDir& dir) -> std::unique_ptr<IPreferenceStore> {
         std::string notice;
         return SqlitePreferenceStore::Open(dir.File("save.db"), notice);
     }},
};

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                             return std::string(info.param.name);
                         });

// Switches the in-memory store to failing and tries each kind of change. Code that has to survive
// a full or broken disk can be tested this way without a real file.
TEST(MemoryPreferenceStoreTest, FailedWritesThrowAndKeepTheOldValues) {
    MemoryPreferenceStore store;
    store.SetInt("Level", 3);
    store.SetString("Name", "car");
    store.SetFailWrites(true);
    // Wrapped as functions so that one loop can demand the same exception and message from all
    // six.
    const std::function<void()> writes[] = {
        [&] { store.SetInt("Level", 4); },         [&] { store.SetFloat("Level", 4.0f); },
        [&] { store.SetString("Name", "truck"); }, [&] { store.SetInt("New", 1); },
        [&] { store.DeleteKey("Level"); },         [&] { store.DeleteAll(); },
    };
    for (const auto& write : writes) {
        try {
            write();
            // Records the failure and lets the loop go on, so the remaining writes are tried as
            // well.
            ADD_FAILURE() << "write did not fail";
        } catch (const PreferenceStoreError& error) {
            EXPECT_STREQ(error.what(), "Could not store preference value");
        }
    }
    // Read while writes still fail: reading is not affected, and neither the refused overwrites
    // nor the deletes left a trace.
    EXPECT_EQ(store.GetInt("Level"), 3);
    EXPECT_EQ(store.GetString("Name"), "car");
    EXPECT_FALSE(store.HasKey("New"));

    // Failing is a switch and not a lasting state; the next write goes through as usual.
    store.SetFailWrites(false);
    store.SetInt("Level", 4);
    EXPECT_EQ(store.GetInt("Level"), 4);
}

}  // namespace
