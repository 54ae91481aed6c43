/*
 * Turns one stored row of the save table back into a typed preference value, and words SQLite
 * errors and time stamps for the code around it. A row is accepted only when its declared type and
 * SQLite's actual storage class agree.
 */
#include "platform/sqlite/SqliteSaveRow.h"

#include <cmath>
#include <cstdio>
#include <limits>

bool SqliteSaveRow::ReadValue(sqlite3_stmt* row, PreferenceValue& out) {
    const int type = sqlite3_column_int(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        // Checked before the cast: a stored 2147483648 does not fit an int, so the row is refused
        // instead of wrapping.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return false;
        }
        out.type = PreferenceValue::Type::Int;
        out.intValue = static_cast<int>(value);
        return true;
    }
    // A whole number in integer storage, such as 3, is still a good float value.
    if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        const double value = sqlite3_column_double(row, 2);
        // 1e39 is finite as a double but beyond the range of float.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
            return false;
        }
        out.type = PreferenceValue::Type::Float;
        out.floatValue = static_cast<float>(value);
        return true;
    }
    if (type == kTypeString && storage == SQLITE_TEXT) {
        // Text is fetched before its byte count, because fetching it may convert the value and
        // change the count.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        const int bytes = sqlite3_column_bytes(row, 2);
        out.type = PreferenceValue::Type::String;
        out.stringValue.assign(text ? text : "", text ? static_cast<std::size_t>(bytes) : 0);
        return true;
    }
    return false;
}

std::string SqliteSaveRow::Describe(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db != nullptr) {
        // The detail belongs to the connection's latest call, so describe an error before using
        // the connection again.
        const std::string detail = sqlite3_errmsg(db);
        if (!detail.empty() && detail != text) {
            text += " (" + detail + ")";
        }
    }
    return text;
}

std::string SqliteSaveRow::Stamp(const DateTime& moment) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", moment.Year(), moment.Month(),
                  moment.Day(), moment.Hour(), moment.Minute(), moment.Second());
    return buffer;
}
