/*
 * Turns a snapshot of the preferences into checksummed JSON text and back, and moves such text to
 * and from files. Write and Read both build the checksum input with Covered, so any change there
 * makes existing texts unreadable. Read goes from cheap tests to dear ones: size, JSON, format,
 * version, checksum, the type and range of each value, and last the game rules. Replace is the
 * step that puts values into the store, and it does no checking itself, so its callers validate
 * first.
 */
#include "app/SaveExport.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SaveExportRules.h"
#include "foundation/NumberText.h"
#include "platform/PreferenceBatch.h"

namespace {

using Json = nlohmann::json;
using Type = PreferenceValue::Type;

constexpr std::size_t kLongestKey = 256;
constexpr std::size_t kLongestText = 64 * 1024;

std::string Compact(const Json& value) {
    // Bytes that are not UTF-8 cannot be written as JSON; they are replaced rather than
    // stopping the export of everything else.
    return value.dump(-1, ' ', true, Json::error_handler_t::replace);
}

// The shortest decimal that reads back as this float, held as the double of that
// decimal, so the JSON shows "0.1" and not the float's exact double 0.10000000149….
double ShortestFloat(float value) {
    char buffer[64];
    // to_chars writes no terminator, so one is put at result.ptr before strtod reads the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    const double shortest = std::strtod(buffer, nullptr);
    // The short form is used only if it narrows back to the same float; otherwise the float's own
    // double is kept, so no value shifts on export.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

Json EntryOf(const PreferenceValue& value) {
    switch (value.type) {
        case Type::Int:
            return {{"int", value.intValue}};
        case Type::Float:
            return {{"float", ShortestFloat(value.floatValue)}};
        case Type::String:
            return {{"string", value.stringValue}};
    }
    return nullptr;
}

std::string Covered(const std::string& format, std::int64_t version, const std::string& game,
                    const Json& keys) {
    // For game 1.0.0 the text starts with lapyard-save, 1 and 1.0.0 on lines of their own, then
    // the keys. The JSON object sorts its keys and Compact drops the layout, so neither
    // indentation nor key order in a file affects the checksum.
    return format + "\n" + std::to_string(version) + "\n" + game + "\n" + Compact(keys);
}

bool ReadEntry(const std::string& key, const Json& entry, PreferenceValue& out,
               std::string& error) {
    if (key.empty() || key.size() > kLongestKey) {
        error = "a key name is empty or too long";
        return false;
    }
    // Exactly one member is required, which also makes begin() valid below. An entry with both an
    // int and a float is refused rather than one of them being picked.
    if (!entry.is_object() || entry.size() != 1) {
        error = "the value of " + key + " is not one typed value";
        return false;
    }
    const std::string type = entry.begin().key();
    const Json& value = entry.begin().value();
    if (type == "int") {
        // The unsigned test is needed on its own: 18446744073709551615 read as a signed 64-bit
        // number is -1, which would pass both range tests. A number written as 3.0 is not an
        // integer in JSON terms and is refused.
        if (!value.is_number_integer() ||
            value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
            value.get<std::int64_t>() > std::numeric_limits<int>::max() ||
            (value.is_number_unsigned() &&
             value.get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<int>::max()))) {
            error = key + " is not a whole number the game can hold";
            return false;
        }
        out.type = Type::Int;
        out.intValue = static_cast<int>(value.get<std::int64_t>());
        return true;
    }
    if (type == "float") {
        // Whole numbers are accepted here too, so 2 is as good as 2.0.
        if (!value.is_number()) {
            error = key + " is not a number";
            return false;
        }
        const double number = value.get<double>();
        // The range is tested on the double, before the narrowing: 1e39 is finite as a double but
        // does not fit a float.
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            error = key + " is out of range";
            return false;
        }
        out.type = Type::Float;
        out.floatValue = static_cast<float>(number);
        return true;
    }
    if (type == "string") {
        // The type is tested first, because get_ref throws on a value that is not a string. The
        // limit counts bytes, not characters.
        if (!value.is_string() || value.get_ref<const std::string&>().size() > kLongestText) {
            error = key + " is not a text the game can hold";
            return false;
        }
        out.type = Type::String;
        out.stringValue = value.get<std::string>();
        return true;
    }
    error = key + " has an unknown type \"" + type + "\"";
    return false;
}

}  // namespace

std::string SaveExport::Checksum(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    // Bytes are taken as unsigned, so those above 127 are not sign-extended into the hash. The
    // multiplication wraps at 64 bits, as FNV-1a intends.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

std::string SaveExport::Write(const PreferenceSnapshot& values, const std::string& gameVersion) {
    Json keys = Json::object();
    for (const auto& [key, value] : values) {
        keys[key] = EntryOf(value);
    }
    Json out = Json::object();
    out["format"] = FormatName;
    out["version"] = FormatVersion;
    out["game"] = gameVersion;
    // The checksum is of the keys as they will be read back (what dump writes, parse reads).
    out["checksum"] = Checksum(Covered(FormatName, FormatVersion, gameVersion,
                                       Json::parse(Compact(keys), nullptr, false)));
    // Moved only now, since the checksum above still needed the keys.
    out["keys"] = std::move(keys);
    return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool SaveExport::Read(std::string_view text, const SaveExportRules& rules, PreferenceSnapshot& out,
                      std::string& error) {
    ImportFault ignored = ImportFault::None;
    return Read(text, rules, out, error, ignored);
}

bool SaveExport::Read(std::string_view text, const SaveExportRules& rules, PreferenceSnapshot& out,
                      std::string& error, ImportFault& fault) {
    // The reason for every early refusal up to the version test; later steps set their own before
    // they return.
    fault = ImportFault::NotASave;
    if (text.size() > MaxBytes) {
        error = "The file is larger than 1 MB; it is not a saved game.";
        return false;
    }
    // With exceptions turned off, unreadable text comes back as a discarded value, tested next.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "The file is not a saved game (it is not readable JSON).";
        return false;
    }
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || *format != FormatName) {
        error = "The file is not a saved game of Lapyard.";
        return false;
    }
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        error = "The saved game has no version.";
        return false;
    }
    // Tested before the checksum, which is computed with this game's own version number. A text of
    // another version would otherwise be reported as damaged.
    if (version->get<std::int64_t>() != FormatVersion) {
        fault = ImportFault::Version;
        error = "The saved game has version " + version->dump() + "; this game reads version " +
                std::to_string(FormatVersion) + ".";
        return false;
    }
    const auto game = doc.find("game");
    const auto keys = doc.find("keys");
    const auto checksum = doc.find("checksum");
    if (game == doc.end() || !game->is_string() || keys == doc.end() || !keys->is_object() ||
        checksum == doc.end() || !checksum->is_string()) {
        error = "The saved game is incomplete.";
        return false;
    }
    // Computed from the parsed keys, so re-indenting the file does no harm while a changed value,
    // key or game version is caught.
    if (*checksum !=
        Checksum(Covered(FormatName, FormatVersion, game->get<std::string>(), *keys))) {
        fault = ImportFault::Checksum;
        error = "The saved game was changed or damaged (its checksum does not match).";
        return false;
    }
    // Collected apart from out, which is assigned only after the last check.
    PreferenceSnapshot values;
    for (const auto& [key, entry] : keys->items()) {
        PreferenceValue value;
        std::string why;
        if (!ReadEntry(key, entry, value, why)) {
            fault = ImportFault::BadValue;
            error = "The saved game holds a bad value: " + why + ".";
            return false;
        }
        values[key] = std::move(value);
    }
    // Comes before the rules so that a save without progress gets its own reason and not a
    // BadValue.
    if (!SaveExportRules::HoldsGame(values)) {
        fault = ImportFault::NoProgress;
        error = "The saved game holds no progress.";
        return false;
    }
    const std::string inconsistent = rules.Check(values);
    if (!inconsistent.empty()) {
        fault = ImportFault::BadValue;
        error = "The saved game is not consistent: " + inconsistent + ".";
        return false;
    }
    fault = ImportFault::None;
    out = std::move(values);
    return true;
}

bool SaveExport::ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot read the file " + path + ".";
        return false;
    }
    // One byte more than the limit is asked for, so a file of exactly 1048576 bytes is accepted
    // and a longer one shows itself without being read whole. A shorter file ends the read early,
    // and gcount still gives the bytes that arrived.
    std::vector<char> buffer(MaxBytes + 1);
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > MaxBytes) {
        error = "The file is larger than 1 MB; it is not a saved game.";
        return false;
    }
    text.assign(buffer.data(), got);
    return true;
}

bool SaveExport::WriteFile(const std::string& path, const std::string& text, std::string& error) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered bytes may fail only when they are written out, so the flush has to come before
        // the stream is tested. The block then closes the file before the rename.
        out.flush();
        if (!out) {
            error = "Cannot write the file " + path + ".";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, path, failed);
    if (failed) {
        // The message is built first, because the remove below reuses the same error code and
        // overwrites it.
        error = "Cannot write the file " + path + ": " + failed.message() + ".";
        std::filesystem::remove(temporary, failed);
        return false;
    }
    return true;
}

SaveSummary SaveExport::Summarise(const PreferenceSnapshot& values) {
    SaveSummary summary;
    auto whole = [&values](const char* key, int fallback) {
        auto it = values.find(key);
        // A key that is missing or stored with another type counts as absent, so the summary can
        // be made from any snapshot.
        return it != values.end() && it->second.type == Type::Int ? it->second.intValue : fallback;
    };
    summary.level = whole("PlayerLevel", 1);
    summary.bestCar = whole("PlayerLevelUnlocked", 1);
    summary.coinUnit = whole("PlayerCoinsUnit", 0);
    // Stands when PlayerCoins is missing or is not stored as text; coins are kept as a string,
    // unlike the other three values.
    summary.coins = 5000.0;
    auto coins = values.find("PlayerCoins");
    if (coins != values.end() && coins->second.type == Type::String) {
        NumberText::TryParse(coins->second.stringValue, summary.coins);
    }
    return summary;
}

void SaveExport::Replace(IPreferenceStore& store, const PreferenceSnapshot& values) {
    PreferenceBatch batch(&store);
    // Keys that the new values do not have must not survive from the old save. The delete and the
    // writes belong to one batch, and Commit comes last, so an exception on the way leaves the
    // batch uncommitted.
    store.DeleteAll();
    for (const auto& [key, value] : values) {
        switch (value.type) {
            case Type::Int:
                store.SetInt(key, value.intValue);
                break;
            case Type::Float:
                store.SetFloat(key, value.floatValue);
                break;
            case Type::String:
                store.SetString(key, value.stringValue);
                break;
        }
    }
    batch.Commit();
}
