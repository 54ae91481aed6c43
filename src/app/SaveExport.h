// SaveExport: the whole save as one text the player can keep, move to another device and
// read back. The text is readable JSON:
//
//   {"checksum": "fnv1a64:…", "format": "lapyard-save", "game": "1.0.0",
//    "keys": {"PlayerCoins": {"string": "5000"}, "PlayerLevel": {"int": 3}, …},
//    "version": 1}
//
// Every stored key with its type; numbers in their shortest form that reads back to the
// same value. The checksum covers the format, version, game version and every key, so a
// text changed by hand or cut short is refused. Reading checks all of it before anything
// is handed out, so a refused text changes nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/IBackupStore.h"
#include "platform/IPreferenceStore.h"

class SaveExportRules;

// Why a text was refused, for the player's message (the English detail goes to the log).
enum class ImportFault { None, NotASave, Version, Checksum, BadValue, NoProgress };

// What the player is shown before a save replaces theirs.
struct SaveSummary {
    int level = 1;
    int bestCar = 1;
    double coins = 0.0;
    int coinUnit = 0;
};

class SaveExport {
public:
    static constexpr const char* FormatName = "lapyard-save";
    static constexpr int FormatVersion = 1;
    // Larger texts are refused unread: a save is a few kilobytes.
    static constexpr std::size_t MaxBytes = 1024 * 1024;

    static std::string Write(const PreferenceSnapshot& values, const std::string& gameVersion);
    // Every check passed: `out` holds the values. Otherwise false with a message for the
    // player, and `out` as it was.
    static bool Read(std::string_view text, const SaveExportRules& rules, PreferenceSnapshot& out,
                     std::string& error);
    static bool Read(std::string_view text, const SaveExportRules& rules, PreferenceSnapshot& out,
                     std::string& error, ImportFault& fault);
    // A file of at most MaxBytes; false with a message otherwise.
    static bool ReadFile(const std::string& path, std::string& text, std::string& error);
    // Writes beside the target first and renames, so a kill leaves the old file or the new.
    static bool WriteFile(const std::string& path, const std::string& text, std::string& error);

    static SaveSummary Summarise(const PreferenceSnapshot& values);
    // The values replace everything in the store, in one batch: all or nothing. Throws
    // PreferenceStoreError when the store refuses (nothing changed then).
    static void Replace(IPreferenceStore& store, const PreferenceSnapshot& values);

    // "fnv1a64:<16 hex digits>" of the text.
    static std::string Checksum(std::string_view text);
};
