// IBackupStore: copies of the save kept beside it, each a complete save of its own. A copy
// is either whole and checked or not there at all: it is written under a temporary name,
// checked, flushed to disk and only then given its real name. Which copies to keep, and
// when to take one, is the game's business (SaveBackups); this is only the files.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/IPreferenceStore.h"

using PreferenceSnapshot = std::map<std::string, PreferenceValue>;

struct BackupFile {
    std::string name;  // file name in the folder of the save
    std::string kind;  // a lower-case word: "hourly", "daily", "import"
    DateTime moment;   // the game's UTC moment it was taken at
};

class IBackupStore {
public:
    // Looks at the values of a copy; an empty text when they make a sound game, else what
    // is wrong with them.
    using Check = std::function<std::string(const PreferenceSnapshot&)>;

    virtual ~IBackupStore() = default;

    // Every finished copy, oldest first (by moment, then name).
    virtual std::vector<BackupFile> List() const = 0;
    // Copies the save as it stands now. False with the reason when the copy could not be
    // made or failed a check; nothing of it is then left behind.
    virtual bool Take(const std::string& kind, const DateTime& moment, const Check& check,
                      std::string& problem) = 0;
    // Every value of one copy, after SQLite's integrity check. False with the reason when
    // the copy cannot be read.
    virtual bool Read(const std::string& name, PreferenceSnapshot& out,
                      std::string& problem) const = 0;
    virtual void Remove(const std::string& name) = 0;
};
