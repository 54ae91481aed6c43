/*
 * Answers text look-ups from one section of an XML file, held in a single shared TableState. The
 * first look-up goes through Table, which calls ReadTable to load the file and parse the section
 * that matches the device language, with English as the fallback. Later look-ups use the entries
 * in memory. Changing the locale or the folder calls Reset, so the next look-up loads again with
 * the new settings.
 */
#include "app/ConfigFileMgr.h"

#include <cctype>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "base/Log.h"
#include "engine/ui/UIText.h"
#include "foundation/LanguageEnums.h"

namespace {

const char* const kLogPrefix = "[Config File Mgr] ";

struct TableState {
    bool read = false;
    std::map<std::string, std::string> entries;
    std::string localeOverride;
    std::string resourceDir = LAPYARD_SOURCE_DIR "/data";
};

// A function-local static is built on first call, so a look-up made while other static objects are
// being initialised still finds a constructed state.
TableState& State() {
    static TableState state;
    return state;
}

// "pt_BR.UTF-8" → "pt"; the C and POSIX locales stand for no choice, which is English.
std::string LanguageOf(std::string_view locale) {
    // Keeps what precedes the first separator, or the whole text when there is none: "C.UTF-8"
    // becomes "C", then "c", and so ends as "en".
    std::string language(locale.substr(0, locale.find_first_of("_-.@")));
    for (char& c : language) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language.empty() || language == "c" || language == "posix") {
        return "en";
    }
    return language;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    out = text.str();
    return true;
}

void ReadTable(TableState& state) {
    // Set before the file is opened, so a failed read is not tried and logged again at every
    // look-up. Only Reset allows another attempt.
    state.read = true;
    state.entries.clear();
    const std::string path = ConfigFileMgr::ResourcePath();
    std::string xml;
    if (!ReadFile(path, xml)) {
        Log::Error(std::string(kLogPrefix) + path + ": cannot be opened");
        return;
    }
    const ConfigFileMgr::Section wanted = ConfigFileMgr::DeviceSection();
    std::string error;
    if (ConfigFileMgr::Parse(xml, wanted, state.entries, error)) {
        return;
    }
    // Logged before the English attempt, because a second failing Parse would overwrite the error
    // text.
    Log::Error(std::string(kLogPrefix) + path + ": " + error);
    // A table without the device's section still has English, which beats no text.
    if (wanted != ConfigFileMgr::Section::English &&
        ConfigFileMgr::Parse(xml, ConfigFileMgr::Section::English, state.entries, error)) {
        Log::Warning(std::string(kLogPrefix) + "showing the English texts instead");
    }
}

const std::map<std::string, std::string>& Table() {
    TableState& state = State();
    if (!state.read) {
        ReadTable(state);
    }
    return state.entries;
}

}  // namespace

std::optional<std::string> ConfigFileMgr::GetContentByKey(std::string_view key) {
    const auto& table = Table();
    auto entry = table.find(std::string(key));
    if (entry == table.end()) {
        return std::nullopt;
    }
    // Returns a copy, so the caller's text stays valid after Reset clears the map.
    return entry->second;
}

bool ConfigFileMgr::SetUIText(UIText& text, std::string_view key) {
    std::optional<std::string> content = GetContentByKey(key);
    if (!content) {
        return false;
    }
    text.text = *content;
    return true;
}

std::string ConfigFileMgr::DeviceLanguage() {
    const TableState& state = State();
    return LanguageOf(state.localeOverride.empty() ? LanguageEnums::GetLocaleDevice()
                                                   : state.localeOverride);
}

bool ConfigFileMgr::IsDeviceEnglish() {
    return DeviceLanguage() == "en";
}

// Codes without a section of their own, such as "fr", fall through to English.
ConfigFileMgr::Section ConfigFileMgr::DeviceSection() {
    const std::string language = DeviceLanguage();
    if (language == "ja") {
        return Section::Japanese;
    }
    if (language == "ar") {
        return Section::Arabic;
    }
    return Section::English;
}

void ConfigFileMgr::SetDeviceLocale(std::string_view locale) {
    State().localeOverride = std::string(locale);
    Reset();
}

void ConfigFileMgr::SetResourceDir(std::string dir) {
    State().resourceDir = std::move(dir);
    Reset();
}

std::string ConfigFileMgr::ResourcePath() {
    return State().resourceDir + "/" + ResourceName + ".xml";
}

// These names are also the element names Parse looks for under the root, so changing one here
// means changing the XML file too.
const char* ConfigFileMgr::SectionName(Section section) {
    switch (section) {
        case Section::Japanese:
            return "Japanese";
        case Section::Arabic:
            return "Arabic";
        case Section::English:
            break;
    }
    return "English";
}

bool ConfigFileMgr::Parse(std::string_view xml, Section section,
                          std::map<std::string, std::string>& out, std::string& error) {
    pugi::xml_document document;
    // The length is passed along because a string_view need not end in a zero byte.
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = std::string("malformed XML at byte ") + std::to_string(result.offset) + ": " +
                result.description();
        return false;
    }
    const pugi::xml_node root = document.child("language");
    if (!root) {
        error = "no <language> element";
        return false;
    }
    const pugi::xml_node entries = root.child(SectionName(section));
    if (!entries) {
        error = std::string("no <language/") + SectionName(section) + "> section";
        return false;
    }
    // Entries are gathered in a local map and moved to the caller only at the end, which keeps the
    // caller's map untouched on every failing return.
    std::map<std::string, std::string> parsed;
    for (const pugi::xml_node entry : entries.children()) {
        // Text nodes can stand between the entries and have no name to serve as a key. An element
        // without text is still stored, as an empty string, so looking it up succeeds.
        if (entry.type() != pugi::node_element) {
            continue;
        }
        // Two entries of one name are a designer's slip; the first one keeps its text.
        if (!parsed.emplace(entry.name(), entry.text().get()).second) {
            Log::Warning(std::string(kLogPrefix) + "<" + SectionName(section) + "/" + entry.name() +
                         "> appears twice; the first one is used");
        }
    }
    out = std::move(parsed);
    return true;
}

// Leaves the locale override and the folder in place; only the loaded entries and the read flag
// are dropped.
void ConfigFileMgr::Reset() {
    TableState& state = State();
    state.read = false;
    state.entries.clear();
}
