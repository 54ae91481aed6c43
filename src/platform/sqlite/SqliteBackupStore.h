// SqliteBackupStore: copies of the save file beside it, named
// "<save>.backup-<kind>-<yyyyMMdd-HHmmss>". A copy is made from a consistent read of the
// save (VACUUM INTO, through a read-only connection of its own, so the game's writes go
// on) into "<name>.tmp", turned into a plain single file, checked (SQLite's integrity
// check and the caller's check of the values), flushed to disk and renamed. A kill at any
// moment leaves at most a temporary, and temporaries are deleted when the store is made.
#pragma once

#include <string>
#include <vector>

#include "platform/IBackupStore.h"

class SqliteBackupStore : public IBackupStore {
public:
    // Deletes the temporaries a killed copy left beside the save.
    explicit SqliteBackupStore(std::string savePath);

    std::vector<BackupFile> List() const override;
    bool Take(const std::string& kind, const DateTime& moment, const Check& check,
              std::string& problem) override;
    bool Read(const std::string& name, PreferenceSnapshot& out,
              std::string& problem) const override;
    void Remove(const std::string& name) override;

    // "<save>.backup-" : every copy's name starts with it (the file name only).
    std::string Prefix() const;
    // The full path of a copy's name.
    std::string PathOf(const std::string& name) const;
    // True for a name this store writes (kind and moment can be read back from it).
    static bool ParseName(const std::string& prefix, const std::string& name, BackupFile& out);

private:
    void RemoveTemporaries() const;
    std::string FreeName(const std::string& kind, const DateTime& moment) const;
    bool CopySave(const std::string& to, std::string& problem) const;

    std::string _SavePath;
    std::string _Folder;
};
