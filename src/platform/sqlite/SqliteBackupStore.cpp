/*
 * Makes, lists, reads and deletes copies of one SQLite save in the save's own folder. The file
 * name is the only record of a copy's kind and moment: FreeName builds it, and ParseName decides
 * for List, Read and Remove what counts as a copy. Take has CopySave fill a temporary, checks it
 * with ReadOpen, the reader that Read uses too, then flushes and renames it, so a failure before
 * the rename leaves nothing that List would show. The object keeps just two paths; connections end
 * with the call that opened them.
 */
#include "platform/sqlite/SqliteBackupStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "base/Log.h"
#include "platform/sqlite/SqliteSaveRow.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "[Save Backups] ";
constexpr const char* kTemporary = ".tmp";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Accepts exactly "yyyyMMdd-HHmmss". The dash at index 8 puts the hour at 9, the minute at 11 and
// the second at 13. The digit check runs before any stoi, which would throw on other text; out is
// set only on success.
bool ParseStamp(const std::string& text, DateTime& out) {
    if (text.size() != 15 || text[8] != '-') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 8 && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    auto field = [&text](std::size_t at, std::size_t length) {
        return std::stoi(text.substr(at, length));
    };
    const int year = field(0, 4), month = field(4, 2), day = field(6, 2);
    const int hour = field(9, 2), minute = field(11, 2), second = field(13, 2);
    // Digits alone cannot give a negative number, so only month and day, where 0 is invalid, need
    // a lower bound.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    out = DateTime::FromFields(year, month, day, hour, minute, second);
    return true;
}

int OpenDb(const std::string& path, int flags, Db& out) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a handle even when opening fails. Taking it before looking at the
    // code gets it closed and lets callers pass it to Describe for the reason.
    out.reset(raw);
    if (code == SQLITE_OK) {
        // Waits up to 1000 ms for a lock held by another connection, such as the game's own,
        // before reporting busy.
        sqlite3_busy_timeout(raw, 1000);
    }
    return code;
}

// The first column of the first row; false when the statement fails.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        return false;
    }
    Statement statement(raw);
    const int code = sqlite3_step(raw);
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        return true;
    }
    // A statement that yields no row counts as success with an empty text.
    out.clear();
    return code == SQLITE_DONE;
}

// Integrity first, then every row; a row that does not hold its stored type is skipped,
// as the game skips it when it loads the save.
bool ReadOpen(sqlite3* db, PreferenceSnapshot& out, std::string& problem) {
    std::string integrity;
    if (!QueryText(db, "PRAGMA integrity_check", integrity)) {
        problem = "integrity check failed: " + SqliteSaveRow::Describe(db, sqlite3_errcode(db));
        return false;
    }
    // A sound database answers with the single row "ok"; otherwise the first row describes a
    // problem and becomes the reason.
    if (integrity != "ok") {
        problem = "integrity check: " + integrity;
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM preferences", -1, &raw, nullptr) !=
        SQLITE_OK) {
        problem = "no save table: " + SqliteSaveRow::Describe(db, sqlite3_errcode(db));
        return false;
    }
    Statement rows(raw);
    // Rows go straight into out from here on, so a step that fails midway returns false with part
    // of them in it. Callers may use out only after true.
    out.clear();
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        PreferenceValue value;
        if (key != nullptr && SqliteSaveRow::ReadValue(raw, value)) {
            out[key] = std::move(value);
        }
    }
    if (code != SQLITE_DONE) {
        problem = SqliteSaveRow::Describe(db, code);
        return false;
    }
    return true;
}

// Flushes a file or, with O_DIRECTORY in flags, a folder's entries. A read-only descriptor is
// enough for fsync.
bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Errors are dropped on purpose: either file may not exist, and the callers have no other way to
// go on.
void RemoveWithJournal(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    fs::remove(path + "-journal", ignored);
}

}  // namespace

SqliteBackupStore::SqliteBackupStore(std::string savePath) : _SavePath(std::move(savePath)) {
    const fs::path parent = fs::path(_SavePath).parent_path();
    // A bare file name has no parent path, and an empty folder could not be listed, so it becomes
    // the current one.
    _Folder = parent.empty() ? std::string(".") : parent.string();
    // Needs _Folder and _SavePath, so it comes last.
    RemoveTemporaries();
}

std::string SqliteBackupStore::Prefix() const {
    return fs::path(_SavePath).filename().string() + ".backup-";
}

std::string SqliteBackupStore::PathOf(const std::string& name) const {
    return (fs::path(_Folder) / name).string();
}

// The gate for every name that List, Read and Remove handle. What follows the prefix can hold only
// letters a to z, digits and dashes, so PathOf cannot lead out of the folder. out is written only
// when the whole name fits.
bool SqliteBackupStore::ParseName(const std::string& prefix, const std::string& name,
                                  BackupFile& out) {
    if (name.compare(0, prefix.size(), prefix) != 0 || EndsWith(name, kTemporary) ||
        EndsWith(name, "-journal")) {
        return false;
    }
    // "<kind>-<yyyyMMdd>-<HHmmss>", maybe followed by "-<n>" for a second copy that second.
    const std::string rest = name.substr(prefix.size());
    // The first dash ends the kind. With the kind "auto" it is at 4, the stamp fills 5 to 19, and
    // the tail starts at 4 + 16 = 20.
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0) {
        return false;
    }
    const std::string kind = rest.substr(0, dash);
    // Take does not check its kind, so a caller must keep to these letters or List will pass over
    // the copy.
    if (!std::all_of(kind.begin(), kind.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        return false;
    }
    DateTime moment;
    if (!ParseStamp(rest.substr(dash + 1, 15), moment)) {
        return false;
    }
    const std::string tail = rest.substr(std::min(rest.size(), dash + 16));
    if (!tail.empty() &&
        (tail[0] != '-' || tail.size() < 2 ||
         !std::all_of(tail.begin() + 1, tail.end(), [](char c) { return c >= '0' && c <= '9'; }))) {
        return false;
    }
    out.name = name;
    out.kind = kind;
    out.moment = moment;
    return true;
}

std::vector<BackupFile> SqliteBackupStore::List() const {
    std::vector<BackupFile> found;
    std::error_code error;
    const std::string prefix = Prefix();
    // A folder that cannot be opened gives an empty list here, not an exception.
    for (const auto& entry : fs::directory_iterator(_Folder, error)) {
        BackupFile file;
        if (entry.is_regular_file(error) &&
            ParseName(prefix, entry.path().filename().string(), file)) {
            found.push_back(std::move(file));
        }
    }
    // Oldest first; the name settles equal moments, so the result does not depend on the order the
    // folder gives.
    std::sort(found.begin(), found.end(), [](const BackupFile& a, const BackupFile& b) {
        return a.moment != b.moment ? a.moment < b.moment : a.name < b.name;
    });
    return found;
}

void SqliteBackupStore::RemoveTemporaries() const {
    std::error_code error;
    const std::string prefix = Prefix();
    // Collected first and deleted afterwards, so the folder does not change while it is being
    // walked.
    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::directory_iterator(_Folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0 &&
            (EndsWith(name, kTemporary) || EndsWith(name, std::string(kTemporary) + "-journal"))) {
            leftovers.push_back(entry.path());
        }
    }
    for (const fs::path& path : leftovers) {
        fs::remove(path, error);
        Log::Warning(std::string(kPrefix) + "Deleted " + path.string() +
                     ", a copy of the save that was not finished.");
    }
}

// Tries the base name, then "-2", "-3" and so on. A leftover temporary also blocks a name, since
// VACUUM INTO refuses a target that already has content.
std::string SqliteBackupStore::FreeName(const std::string& kind, const DateTime& moment) const {
    const std::string base = Prefix() + kind + "-" + SqliteSaveRow::Stamp(moment);
    std::string name = base;
    std::error_code ignored;
    for (int n = 2; fs::exists(PathOf(name), ignored) || fs::exists(PathOf(name) + kTemporary);
         ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

bool SqliteBackupStore::CopySave(const std::string& to, std::string& problem) const {
    std::error_code error;
    if (!fs::is_regular_file(_SavePath, error)) {
        problem = "there is no save file yet";
        return false;
    }
    // Declared before the statement, so it is destroyed after it and the connection outlives what
    // was prepared on it.
    Db source;
    int code = OpenDb(_SavePath, SQLITE_OPEN_READONLY, source);
    if (code != SQLITE_OK) {
        problem = "cannot read the save: " + SqliteSaveRow::Describe(source.get(), code);
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(source.get(), "VACUUM INTO ?1", -1, &raw, nullptr);
    Statement vacuum(raw);
    // The first failing step skips the others and carries its code to the one check below.
    if (code == SQLITE_OK) {
        code = sqlite3_bind_text(raw, 1, to.c_str(), -1, SQLITE_TRANSIENT);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_step(raw);
    }
    if (code != SQLITE_DONE && code != SQLITE_OK) {
        problem = "cannot copy the save: " + SqliteSaveRow::Describe(source.get(), code);
        return false;
    }
    return true;
}

bool SqliteBackupStore::Take(const std::string& kind, const DateTime& moment, const Check& check,
                             std::string& problem) {
    const std::string name = FreeName(kind, moment);
    const std::string finalPath = PathOf(name);
    const std::string temporary = finalPath + kTemporary;
    // Every failure leaves through here: the temporary goes, the caller gets the reason, and the
    // log names the kind.
    auto fail = [&](const std::string& why) {
        RemoveWithJournal(temporary);
        problem = why;
        Log::Warning(std::string(kPrefix) + "No " + kind + " copy of the save was kept: " + why +
                     ".");
        return false;
    };
    std::string why;
    if (!CopySave(temporary, why)) {
        return fail(why);
    }
    {
        // This block closes the connection before the flush and the rename, so SQLite is done with
        // the file by then.
        Db copy;
        const int code = OpenDb(temporary, SQLITE_OPEN_READWRITE, copy);
        if (code != SQLITE_OK) {
            return fail("cannot open the copy: " + SqliteSaveRow::Describe(copy.get(), code));
        }
        // A plain file with no journal beside it, so one file is the whole copy.
        std::string mode;
        if (!QueryText(copy.get(), "PRAGMA journal_mode = DELETE", mode) || mode != "delete") {
            return fail("cannot give the copy its own journal mode");
        }
        PreferenceSnapshot values;
        if (!ReadOpen(copy.get(), values, why)) {
            return fail(why);
        }
        // The caller's check is optional; an empty answer from it means the values are accepted.
        if (check) {
            why = check(values);
            if (!why.empty()) {
                return fail("the copy does not hold a sound game (" + why + ")");
            }
        }
    }
    // Must precede the rename, or a power cut could leave the final name on content that never
    // reached the disk.
    if (!SyncPath(temporary, O_RDONLY)) {
        return fail("cannot flush the copy to disk");
    }
    std::error_code error;
    // A rename within one folder is a single step, so the final name never shows a half-written
    // copy. It would replace an existing file, which is why FreeName looked for an unused name.
    fs::rename(temporary, finalPath, error);
    if (error) {
        return fail("cannot name the copy: " + error.message());
    }
    // The new name itself must reach the disk, or a power cut could lose the copy.
    SyncPath(_Folder, O_RDONLY | O_DIRECTORY);
    // The folder flush does not change the result, because the checked copy already stands under
    // its final name.
    Log::Info(std::string(kPrefix) + "Kept the save as " + kind + " copy " + name + ".");
    return true;
}

bool SqliteBackupStore::Read(const std::string& name, PreferenceSnapshot& out,
                             std::string& problem) const {
    BackupFile parsed;
    if (!ParseName(Prefix(), name, parsed)) {
        problem = "not a copy of this save";
        return false;
    }
    Db db;
    const int code = OpenDb(PathOf(name), SQLITE_OPEN_READONLY, db);
    if (code != SQLITE_OK) {
        problem = "cannot open: " + SqliteSaveRow::Describe(db.get(), code);
        return false;
    }
    // The integrity check runs again on each read, as the file may have changed since Take checked
    // it.
    return ReadOpen(db.get(), out, problem);
}

void SqliteBackupStore::Remove(const std::string& name) {
    BackupFile parsed;
    // Any other name is ignored without a word, the save's own and temporaries included.
    if (!ParseName(Prefix(), name, parsed)) {
        return;
    }
    RemoveWithJournal(PathOf(name));
}
