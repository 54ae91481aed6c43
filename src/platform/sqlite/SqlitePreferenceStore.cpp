#include "platform/sqlite/SqlitePreferenceStore.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/Log.h"
#include "platform/SystemClock.h"
#include "platform/sqlite/SqliteSaveRow.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "[Preference Store] ";

constexpr const char* kCreateTable =
    "CREATE TABLE preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM preferences";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";

// The save is a few pages; 1 MiB leaves room for a burst of writes between checkpoints
// without letting the journal grow without bound.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit = 1048576";
// Version of the table layout above, for a later change of layout to recognise.
constexpr const char* kSetVersion = "PRAGMA user_version = 1";

// The first bytes of every SQLite database file.
constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                              'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// Only these say the file itself is bad. Anything else (locked, read-only, out of space,
// I/O error) is a problem of the moment, and the file must stay where it is.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int PrepareStatement(sqlite3* db, const char* sql, SqliteStatement& out) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return code;
}

// Runs a statement that yields one text row (PRAGMA results, lookups); an empty text
// when it yields no row.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    SqliteStatement statement;
    int code = PrepareStatement(db, sql, statement);
    if (code != SQLITE_OK) {
        return code;
    }
    out.clear();
    code = sqlite3_step(statement.get());
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement.get(), 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        return SQLITE_OK;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Keeps (true) or restores SQLite's usual handling (false) of the WAL when the connection
// closes: normally the last connection folds the WAL into the file and deletes it.
void SetKeepJournalOnClose(sqlite3* db, bool keep) {
    int persist = keep ? 1 : 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, persist, nullptr);
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string DamageStamp() {
    return SqliteSaveRow::Stamp(SystemClock().UtcNow());
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// The files SQLite keeps beside a database. A stale -wal left behind would be replayed
// into the new save, so they travel with the damaged file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool NameIsFree(const std::string& candidate) {
    if (Exists(candidate)) {
        return false;
    }
    for (const char* suffix : kCompanions) {
        if (Exists(candidate + suffix)) {
            return false;
        }
    }
    return true;
}

std::string FreeDamagedName(const std::string& path) {
    const std::string base = path + ".damaged-" + DamageStamp();
    std::string candidate = base;
    // Two damaged saves in one second must not overwrite each other.
    for (int n = 2; !NameIsFree(candidate); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.type != b.type) {
        return false;
    }
    switch (a.type) {
        case PreferenceValue::Type::Int:
            return a.intValue == b.intValue;
        case PreferenceValue::Type::Float:
            return a.floatValue == b.floatValue;
        case PreferenceValue::Type::String:
            return a.stringValue == b.stringValue;
    }
    return false;
}

// Binds without copying: the text outlives the statement's single step. Texts beyond
// SQLite's length limit are refused by the bind (SQLITE_TOOBIG), never cut short.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return SQLITE_TOOBIG;
    }
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

}  // namespace

struct SqlitePreferenceStore::Attempt {
    Outcome outcome = Outcome::Failed;
    std::unique_ptr<SqlitePreferenceStore> store;
    std::string reason;
};

SqlitePreferenceStore::SqlitePreferenceStore(OpenKey, std::string path, SqliteDatabase db)
    : _Path(std::move(path)), _Db(std::move(db)) {}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   std::string& notice) {
    notice.clear();
    Attempt first = TryOpen(path);
    if (first.outcome == Outcome::Opened) {
        return std::move(first.store);
    }
    if (first.outcome == Outcome::Failed) {
        Log::Error(std::string(kPrefix) + "Could not open save file " + path + ": " + first.reason +
                   ".");
        notice = kUnavailableNotice;
        return nullptr;
    }

    std::string movedTo;
    if (!MoveAside(path, movedTo)) {
        Log::Error(std::string(kPrefix) + "Save file " + path + " is damaged (" + first.reason +
                   ") and could not be set aside.");
        notice = kUnavailableNotice;
        return nullptr;
    }
    Log::Warning(std::string(kPrefix) + "Save file " + path + " is damaged (" + first.reason +
                 "); moved it to " + movedTo + " and started a new save.");

    Attempt fresh = TryOpen(path);
    if (fresh.outcome != Outcome::Opened) {
        Log::Error(std::string(kPrefix) + "Could not create a new save file " + path + ": " +
                   fresh.reason + ".");
        notice = kUnavailableNotice;
        return nullptr;
    }
    notice = kDamagedNotice;
    return std::move(fresh.store);
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::TryOpen(const std::string& path) {
    Attempt attempt;
    Check check = CheckFile(path);
    if (check.outcome != Outcome::Opened) {
        attempt.outcome = check.outcome;
        attempt.reason = std::move(check.reason);
        return attempt;
    }

    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(path.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteDatabase db(raw);
    if (code != SQLITE_OK) {
        attempt.outcome = IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
        attempt.reason = SqliteSaveRow::Describe(raw, code);
        return attempt;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    // A second copy of the game holding the file briefly must not read as damage.
    sqlite3_busy_timeout(db.get(), 1000);
    // While the file is only being looked at, closing must neither fold a journal into it
    // nor delete the journal: a save that turns out damaged goes aside as it was found.
    SetKeepJournalOnClose(db.get(), true);

    bool hasOurTable = false;
    check = Inspect(db.get(), hasOurTable);
    if (check.outcome == Outcome::Opened) {
        check = Configure(db.get(), path, hasOurTable);
    }
    if (check.outcome != Outcome::Opened) {
        attempt.outcome = check.outcome;
        attempt.reason = std::move(check.reason);
        return attempt;
    }
    SetKeepJournalOnClose(db.get(), false);

    auto store = std::make_unique<SqlitePreferenceStore>(OpenKey{}, path, std::move(db));
    std::string problem;
    if (!store->Prepare(problem) || !store->LoadAll(problem)) {
        attempt.outcome =
            IsDamage(sqlite3_errcode(store->_Db.get())) ? Outcome::Damaged : Outcome::Failed;
        attempt.reason = std::move(problem);
        SetKeepJournalOnClose(store->_Db.get(), true);
        return attempt;
    }
    attempt.outcome = Outcome::Opened;
    attempt.store = std::move(store);
    return attempt;
}

SqlitePreferenceStore::Check SqlitePreferenceStore::CheckFile(const std::string& path) {
    std::error_code error;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, error);
        if (error) {
            return {Outcome::Failed,
                    "cannot create folder " + parent.string() + " (" + error.message() + ")"};
        }
    }
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status)) {
        return {Outcome::Opened, ""};
    }
    if (!fs::is_regular_file(status)) {
        return {Outcome::Damaged, "not a regular file"};
    }
    // Junk is recognised before SQLite opens it: SQLite would otherwise take the journal
    // files beside it for its own and delete them on close.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {Outcome::Failed, "cannot read the file"};
    }
    char header[sizeof kHeader] = {};
    in.read(header, sizeof header);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) {
        return {Outcome::Opened, ""};  // an empty file is a database with nothing in it yet
    }
    if (got < sizeof header || std::memcmp(header, kHeader, sizeof header) != 0) {
        return {Outcome::Damaged, "not a database file"};
    }
    return {Outcome::Opened, ""};
}

SqlitePreferenceStore::Check SqlitePreferenceStore::Inspect(sqlite3* db, bool& hasOurTable) {
    auto failed = [db](int code) -> Check {
        return {IsDamage(code) ? Outcome::Damaged : Outcome::Failed,
                SqliteSaveRow::Describe(db, code)};
    };
    std::string text;
    int code = QueryText(db,
                         "SELECT count(*) FROM sqlite_schema WHERE type = 'table'"
                         " AND name = 'preferences'",
                         text);
    if (code != SQLITE_OK) {
        return failed(code);
    }
    hasOurTable = text != "0";
    code = QueryText(db, "PRAGMA quick_check", text);
    if (code != SQLITE_OK) {
        return failed(code);
    }
    if (text != "ok") {
        return {Outcome::Damaged, "quick_check: " + text};
    }
    if (hasOurTable) {
        // A table of our name that our statements cannot use is not a save of ours.
        for (const char* sql : {kSelectAll, kUpsert}) {
            SqliteStatement probe;
            code = PrepareStatement(db, sql, probe);
            if ((code & 0xff) == SQLITE_ERROR) {
                return {Outcome::Damaged, "a table of another layout"};
            }
            if (code != SQLITE_OK) {
                return failed(code);
            }
        }
        return {Outcome::Opened, ""};
    }
    code = QueryText(db, "SELECT count(*) FROM sqlite_schema", text);
    if (code != SQLITE_OK) {
        return failed(code);
    }
    // Someone else's database: ours has nothing to add to it.
    if (text != "0") {
        return {Outcome::Damaged, "a database of another program"};
    }
    return {Outcome::Opened, ""};
}

SqlitePreferenceStore::Check SqlitePreferenceStore::Configure(sqlite3* db, const std::string& path,
                                                              bool hasOurTable) {
    if (sqlite3_db_readonly(db, "main") == 1) {
        return {Outcome::Failed, "the file is read-only"};
    }
    std::string mode;
    const int code = QueryText(db, "PRAGMA journal_mode = WAL", mode);
    if (code != SQLITE_OK) {
        return {Outcome::Failed, SqliteSaveRow::Describe(db, code)};
    }
    if (mode != "wal") {
        Log::Warning(std::string(kPrefix) + "Journal mode is " + mode + ", not wal, for " + path +
                     ".");
    }
    if (Exec(db, "PRAGMA synchronous = NORMAL") != SQLITE_OK ||
        Exec(db, kJournalSizeLimit) != SQLITE_OK) {
        return {Outcome::Failed, SqliteSaveRow::Describe(db, sqlite3_errcode(db))};
    }
    if (!hasOurTable &&
        (Exec(db, kCreateTable) != SQLITE_OK || Exec(db, kSetVersion) != SQLITE_OK)) {
        return {Outcome::Failed, SqliteSaveRow::Describe(db, sqlite3_errcode(db))};
    }
    return {Outcome::Opened, ""};
}

bool SqlitePreferenceStore::MoveAside(const std::string& path, std::string& movedTo) {
    movedTo = FreeDamagedName(path);
    std::error_code error;
    fs::rename(path, movedTo, error);
    if (error) {
        Log::Error(std::string(kPrefix) + "Could not move " + path + " to " + movedTo + ": " +
                   error.message() + ".");
        return false;
    }
    for (const char* suffix : kCompanions) {
        const std::string companion = path + suffix;
        if (!Exists(companion)) {
            continue;
        }
        // The -shm index is rebuilt from the WAL, and an empty journal holds nothing:
        // only journals with content are worth keeping.
        const bool worthKeeping =
            std::string_view(suffix) != "-shm" && fs::file_size(companion, error) > 0;
        if (!worthKeeping) {
            fs::remove(companion, error);
            continue;
        }
        fs::rename(companion, movedTo + suffix, error);
        if (error) {
            Log::Error(std::string(kPrefix) + "Could not move " + companion + " to " + movedTo +
                       suffix + ": " + error.message() + ".");
            return false;
        }
    }
    return true;
}

bool SqlitePreferenceStore::Prepare(std::string& problem) {
    sqlite3* db = _Db.get();
    const std::pair<const char*, SqliteStatement*> statements[] = {
        {kSelectAll, &_SelectAll},
        {kUpsert, &_Upsert},
        {kDelete, &_Delete},
        {kDeleteAll, &_DeleteAll},
    };
    for (const auto& [sql, statement] : statements) {
        const int code = PrepareStatement(db, sql, *statement);
        if (code != SQLITE_OK) {
            problem = "unexpected table layout: " + SqliteSaveRow::Describe(db, code);
            return false;
        }
    }
    return true;
}

bool SqlitePreferenceStore::LoadAll(std::string& problem) {
    sqlite3_stmt* row = _SelectAll.get();
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const int keyBytes = sqlite3_column_bytes(row, 0);
        const std::string key(keyText ? keyText : "",
                              keyText ? static_cast<std::size_t>(keyBytes) : 0);
        PreferenceValue value;
        if (!SqliteSaveRow::ReadValue(row, value)) {
            Log::Warning(std::string(kPrefix) + "Ignored the stored value of key " + key +
                         ": it does not hold a value of its stored type.");
            continue;
        }
        _Cache.Put(key, std::move(value));
    }
    sqlite3_reset(row);
    if (code != SQLITE_DONE) {
        problem = SqliteSaveRow::Describe(_Db.get(), code);
        return false;
    }
    return true;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return _Cache.GetInt(key, defaultValue);
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return _Cache.GetFloat(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
    return _Cache.GetString(key, defaultValue);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    PreferenceValue stored;
    stored.type = PreferenceValue::Type::Int;
    stored.intValue = value;
    Write(key, stored);
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    // SQLite would store NaN as NULL and the next load would drop the key: refuse instead.
    if (!std::isfinite(value)) {
        Log::Error(std::string(kPrefix) + "Refused a float that is not finite for key " + key +
                   ".");
        throw PreferenceStoreError();
    }
    PreferenceValue stored;
    stored.type = PreferenceValue::Type::Float;
    stored.floatValue = value;
    Write(key, stored);
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    PreferenceValue stored;
    stored.type = PreferenceValue::Type::String;
    stored.stringValue = value;
    Write(key, stored);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    return _Cache.HasKey(key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    if (!_Cache.HasKey(key)) {
        return;
    }
    sqlite3_stmt* statement = _Delete.get();
    Execute(statement, BindText(statement, 1, key), "delete key " + key);
    RememberForUndo(key);
    _Cache.DeleteKey(key);
}

void SqlitePreferenceStore::DeleteAll() {
    Execute(_DeleteAll.get(), SQLITE_OK, "delete all keys");
    for (const auto& [key, value] : _Cache.Snapshot()) {
        RememberForUndo(key);
    }
    _Cache.DeleteAll();
}

std::map<std::string, PreferenceValue> SqlitePreferenceStore::Snapshot() const {
    return _Cache.Snapshot();
}

void SqlitePreferenceStore::Checkpoint() {
    const int code =
        sqlite3_wal_checkpoint_v2(_Db.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Log::Warning(std::string(kPrefix) +
                     "Checkpoint failed: " + SqliteSaveRow::Describe(_Db.get(), code) + ".");
    }
}

void SqlitePreferenceStore::BeginBatch() {
    if (_BatchDepth > 0) {
        ++_BatchDepth;
        return;
    }
    const int code = Exec(_Db.get(), "BEGIN IMMEDIATE");
    if (code != SQLITE_OK) {
        Log::Error(std::string(kPrefix) + "Could not start a batch of writes: " +
                   SqliteSaveRow::Describe(_Db.get(), code) + ".");
        throw PreferenceStoreError();
    }
    _BatchDepth = 1;
    _BatchRefused = false;
    _BatchUndo.clear();
}

void SqlitePreferenceStore::EndBatch(bool commit) {
    if (_BatchDepth == 0) {
        return;
    }
    if (--_BatchDepth > 0) {
        _BatchRefused = _BatchRefused || !commit;
        return;
    }
    if (commit && !_BatchRefused) {
        const int code = Exec(_Db.get(), "COMMIT");
        if (code == SQLITE_OK) {
            _BatchUndo.clear();
            return;
        }
        Log::Error(std::string(kPrefix) + "Could not store a batch of writes: " +
                   SqliteSaveRow::Describe(_Db.get(), code) + ".");
    }
    UndoBatch();
    if (commit) {
        throw PreferenceStoreError();
    }
}

void SqlitePreferenceStore::RememberForUndo(const std::string& key) {
    if (_BatchDepth == 0 || _BatchUndo.count(key) > 0) {
        return;
    }
    const PreferenceValue* before = _Cache.Peek(key);
    _BatchUndo[key] = before ? std::optional<PreferenceValue>(*before) : std::nullopt;
}

void SqlitePreferenceStore::UndoBatch() {
    // A failed write may already have ended the transaction; the rollback then has
    // nothing to do, and the file holds none of the batch either way.
    Exec(_Db.get(), "ROLLBACK");
    for (const auto& [key, before] : _BatchUndo) {
        if (before) {
            _Cache.Put(key, *before);
        } else {
            _Cache.DeleteKey(key);
        }
    }
    _BatchUndo.clear();
    _BatchRefused = false;
}

void SqlitePreferenceStore::Write(const std::string& key, const PreferenceValue& value) {
    // The game saves a value after every change, often an unchanged one; an equal value
    // is already on disk.
    const PreferenceValue* current = _Cache.Peek(key);
    if (current != nullptr && SameValue(*current, value)) {
        return;
    }
    sqlite3_stmt* statement = _Upsert.get();
    int bound = BindText(statement, 1, key);
    // Keeps the first bind failure, so the log names the real cause.
    auto keep = [&bound](int code) {
        if (bound == SQLITE_OK) {
            bound = code;
        }
    };
    switch (value.type) {
        case PreferenceValue::Type::Int:
            keep(sqlite3_bind_int(statement, 2, SqliteSaveRow::kTypeInt));
            keep(sqlite3_bind_int(statement, 3, value.intValue));
            break;
        case PreferenceValue::Type::Float:
            keep(sqlite3_bind_int(statement, 2, SqliteSaveRow::kTypeFloat));
            keep(sqlite3_bind_double(statement, 3, value.floatValue));
            break;
        case PreferenceValue::Type::String:
            keep(sqlite3_bind_int(statement, 2, SqliteSaveRow::kTypeString));
            keep(BindText(statement, 3, value.stringValue));
            break;
    }
    Execute(statement, bound, "store key " + key);
    RememberForUndo(key);
    _Cache.Put(key, value);
}

void SqlitePreferenceStore::Execute(sqlite3_stmt* statement, int bound, const std::string& what) {
    // Some failures end the transaction on their own; a later write of the batch would
    // then be committed by itself, so nothing more of it is written.
    if (_BatchDepth > 0 && (_BatchRefused || sqlite3_get_autocommit(_Db.get()) != 0)) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        _BatchRefused = true;
        Log::Error(std::string(kPrefix) + "Could not " + what + ": its batch was refused.");
        throw PreferenceStoreError();
    }
    const int code = bound == SQLITE_OK ? sqlite3_step(statement) : bound;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code != SQLITE_DONE) {
        Log::Error(std::string(kPrefix) + "Could not " + what + ": " +
                   SqliteSaveRow::Describe(_Db.get(), code) + ".");
        _BatchRefused = _BatchDepth > 0;
        throw PreferenceStoreError();
    }
}
