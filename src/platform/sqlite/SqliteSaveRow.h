// SqliteSaveRow: the layout of one row of the save's table (key, type, value), shared by
// the save itself and its backup copies, which must read rows the same way.
#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/DateTime.h"
#include "platform/IPreferenceStore.h"

class SqliteSaveRow {
public:
    // The stored type numbers are part of the save format.
    static constexpr int kTypeInt = 0;
    static constexpr int kTypeFloat = 1;
    static constexpr int kTypeString = 2;

    // Reads the value column (2) of a row as its type column (1) says; false for a row
    // that does not hold what its type claims (written by hand or by a broken tool),
    // which the game then ignores.
    static bool ReadValue(sqlite3_stmt* row, PreferenceValue& out);

    // SQLite's text for a result code, with the connection's own detail when it adds any.
    static std::string Describe(sqlite3* db, int code);

    // "YYYYMMDD-hhmmss": how saves and their copies are stamped in file names.
    static std::string Stamp(const DateTime& moment);
};
