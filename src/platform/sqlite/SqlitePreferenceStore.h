// SqlitePreferenceStore: the save file. One table, one row per key, written in WAL mode
// with one autocommit upsert per Set, so every Set is on disk before it returns and a
// kill at any moment leaves the last returned value in place. Every value is read into
// memory when the file opens; reads are served from there, and the memory copy changes
// only after the write to disk has succeeded.
//
// A file that is not a save of ours (not SQLite, damaged, someone else's database) is
// never overwritten: Open moves it aside, keeps it, and starts a new save.
#pragma once

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/IPreferenceStore.h"
#include "platform/memory/MemoryPreferenceStore.h"

struct SqliteDatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteDatabaseCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

class SqlitePreferenceStore : public IPreferenceStore {
public:
    // Shown to the player when the old save was moved aside.
    static constexpr const char* kDamagedNotice =
        "Your saved game could not be read. It was kept aside and a new game was started.";
    // Shown to the player when no save file could be opened at all (Open returned null).
    static constexpr const char* kUnavailableNotice =
        "Your progress cannot be saved on this device right now.";

    // Opens or creates the save at path (making its folders). A damaged or foreign file
    // is moved to "<path>.damaged-<yyyyMMdd-HHmmss>" (with its -wal/-shm companions) and a
    // new save is started; notice then holds kDamagedNotice. Returns null when no save
    // can be opened (a locked or read-only file, no disk space...), with kUnavailableNotice;
    // such a file is left exactly where it is. Otherwise notice is empty.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path,
                                                       std::string& notice);

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;

    void SetInt(const std::string& key, int value) override;
    // A NaN or infinite value is refused: logged, nothing stored, PreferenceStoreError.
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    std::map<std::string, PreferenceValue> Snapshot() const override;
    // Passive WAL checkpoint: copies what it can without waiting, so the automatic
    // checkpoint seldom falls in the middle of play.
    void Checkpoint() override;

    // One SQLite transaction: the cache changes with every write and is put back as it
    // was when the batch is undone or its commit refused.
    void BeginBatch() override;
    void EndBatch(bool commit) override;

    const std::string& Path() const { return _Path; }

    // Only Open can make the key, so every store in use went through its checks.
    class OpenKey {
        OpenKey() = default;
        friend class SqlitePreferenceStore;
    };
    SqlitePreferenceStore(OpenKey, std::string path, SqliteDatabase db);

private:
    enum class Outcome { Opened, Damaged, Failed };
    struct Attempt;
    struct Check {
        Outcome outcome;  // Opened here means "no objection so far"
        std::string reason;
    };

    static Attempt TryOpen(const std::string& path);
    // Before SQLite sees the file: folders, what kind of file it is, the header.
    static Check CheckFile(const std::string& path);
    // Read-only look at an open file: integrity, and whether it holds our table or none.
    static Check Inspect(sqlite3* db, bool& hasOurTable);
    // The first writes, once the file is known to be ours: journal mode, table.
    static Check Configure(sqlite3* db, const std::string& path, bool hasOurTable);
    static bool MoveAside(const std::string& path, std::string& movedTo);

    bool Prepare(std::string& problem);
    bool LoadAll(std::string& problem);
    void Write(const std::string& key, const PreferenceValue& value);
    // Inside a batch: keeps the value the key had before the batch first changed it.
    void RememberForUndo(const std::string& key);
    void UndoBatch();
    // Steps a bound statement once; bound is the first failed bind result or SQLITE_OK.
    void Execute(sqlite3_stmt* statement, int bound, const std::string& what);

    std::string _Path;
    // Declared before the statements, so the statements are finalised before it closes.
    SqliteDatabase _Db;
    SqliteStatement _SelectAll;
    SqliteStatement _Upsert;
    SqliteStatement _Delete;
    SqliteStatement _DeleteAll;
    MemoryPreferenceStore _Cache;
    int _BatchDepth = 0;
    bool _BatchRefused = false;  // an inner batch was undone: the outer one cannot commit
    // Per key changed in the batch: its value before, or none when it had no value.
    std::map<std::string, std::optional<PreferenceValue>> _BatchUndo;
};
