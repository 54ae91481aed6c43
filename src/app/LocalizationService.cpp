/*
 * Checks the translated texts, serves them in the current language and tells listeners when that
 * language is set. Load parses a file and hands it to LoadDocument, which fills a local map and
 * moves it into _Texts only after the last check. GetText reads _Texts through _Current, which
 * ChangeLanguage sets before it calls the listeners. The service owns the listener table, while
 * subscriptions hold it weakly and find their entry by id.
 */
#include "app/LocalizationService.h"

#include <fstream>
#include <set>

#include "base/Log.h"
#include "foundation/LanguageEnums.h"

namespace {

const char* const kLogPrefix = "[Localization] ";

// The picker shows each language in its own name, so a player who cannot read the
// current language still finds theirs.
const char* NativeNameOf(LanguageEnums::LanguageId id) {
    // There is no default case, so a compiler can warn when a new language id has no name here. A
    // value outside the enum gets the empty name.
    switch (id) {
        case LanguageEnums::LanguageId::Chinese:
            return "简体中文";
        case LanguageEnums::LanguageId::English:
            return "English";
        case LanguageEnums::LanguageId::French:
            return "Français";
        case LanguageEnums::LanguageId::German:
            return "Deutsch";
        case LanguageEnums::LanguageId::Russian:
            return "Русский";
        case LanguageEnums::LanguageId::Japanese:
            return "日本語";
    }
    return "";
}

// An empty text counts as blank too, because the search finds nothing in it.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The "{n}" placeholders of a format text. Every language of a key must carry the same
// ones: a missing one loses a number on screen, an extra one has no value to receive.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    // Gives a set, so order and repeats do not matter: "{1} of {0}, {0}" yields {0} and {1}.
    // Braces around anything but digits are ignored. The search goes on just after each opening
    // brace, so "{{0}" still yields {0}.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        // With no closing brace after this one, no later opening brace can have one either.
        if (close == std::string::npos) {
            break;
        }
        const std::string inside = text.substr(open + 1, close - open - 1);
        if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string::npos) {
            found.insert("{" + inside + "}");
        }
    }
    return found;
}

std::string Joined(const std::set<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : " ") + item;
    }
    return out.empty() ? "none" : out;
}

// Returns false so that a check can set the message and leave in one statement.
bool Fail(std::string& error, const std::string& source, const std::string& problem) {
    error = source + ": " + problem;
    return false;
}

}  // namespace

LocalizationService::LocalizationService() {
    // Ids count up from 0, so a culture's place in _Cultures equals its language id.
    for (int i = 0; i < LanguageEnums::LanguageCount; ++i) {
        const auto id = static_cast<LanguageEnums::LanguageId>(i);
        _Cultures.push_back({LanguageEnums::GetLanguageKey(id), NativeNameOf(id)});
    }
}

LocalizationService& LocalizationService::Manager() {
    // Built on the first call and kept until the process ends.
    static LocalizationService service;
    return service;
}

bool LocalizationService::Load(const std::string& path,
                               const std::vector<std::string>& requiredKeys, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail(error, path, "cannot be opened");
    }
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // tested below.
    nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded()) {
        return Fail(error, path, "is not valid JSON");
    }
    return LoadDocument(document, path, requiredKeys, error);
}

bool LocalizationService::LoadDocument(const nlohmann::json& document, const std::string& source,
                                       const std::vector<std::string>& requiredKeys,
                                       std::string& error) {
    if (!document.is_object()) {
        return Fail(error, source, "should be an object of text keys");
    }
    const std::set<std::string, std::less<>> known(requiredKeys.begin(), requiredKeys.end());
    std::map<std::string, TextsByCulture, std::less<>> loaded;
    for (const auto& [key, texts] : document.items()) {
        const std::string where = "key \"" + key + "\"";
        if (!known.count(key)) {
            return Fail(error, source, where + " is not a text key of the game");
        }
        if (!texts.is_object()) {
            return Fail(error, source, where + " should map each language to its text");
        }
        TextsByCulture byCulture;
        for (const auto& [culture, text] : texts.items()) {
            if (!IsSupported(culture)) {
                return Fail(error, source,
                            where + ": \"" + culture + "\" is not a supported language");
            }
            // The type is tested first, because get<std::string>() throws on a value that is not a
            // string.
            if (!text.is_string() || IsBlank(text.get<std::string>())) {
                return Fail(error, source, where + ": the \"" + culture + "\" text is empty");
            }
            byCulture.emplace(culture, text.get<std::string>());
        }
        for (const CultureInfo& culture : _Cultures) {
            if (!byCulture.count(culture.Name)) {
                return Fail(error, source,
                            where + ": the \"" + culture.Name + "\" text is missing");
            }
        }
        // at() relies on the loop above, which has shown that each supported culture, the fallback
        // among them, has a text.
        const std::set<std::string> expected = Placeholders(byCulture.at(FallbackCulture));
        for (const auto& [culture, text] : byCulture) {
            // If English has "{0} of {1}" and French only "{0}", the load fails and reports {0}
            // against {0} {1}. English is compared with itself here and passes.
            if (Placeholders(text) != expected) {
                return Fail(error, source,
                            where + ": the \"" + culture + "\" text has placeholders " +
                                Joined(Placeholders(text)) + " but \"" + FallbackCulture +
                                "\" has " + Joined(expected));
            }
        }
        loaded.emplace(key, std::move(byCulture));
    }
    // The loop above refuses unknown keys and this one finds absent ones, so the accepted keys are
    // exactly the required ones.
    for (const std::string& key : requiredKeys) {
        if (!loaded.count(key)) {
            return Fail(error, source, "key \"" + key + "\" is missing");
        }
    }
    _Texts = std::move(loaded);
    return true;
}

bool LocalizationService::IsSupported(std::string_view code) const {
    for (const CultureInfo& culture : _Cultures) {
        if (culture.Name == code) {
            return true;
        }
    }
    return false;
}

bool LocalizationService::ChangeLanguage(std::string_view code) {
    if (!IsSupported(code)) {
        Log::Error(std::string(kLogPrefix) + "\"" + std::string(code) +
                   "\" is not a supported language; staying with \"" + _Current + "\"");
        return false;
    }
    // Set before the notice, because listeners answer it by reading texts in the new language.
    _Current = std::string(code);
    // A listener may subscribe or unsubscribe while being told. The notice goes to the
    // listeners there when it started that are still registered when their turn comes
    // (one that was dropped meanwhile may belong to an object already gone); the shared
    // pointer keeps a running listener's function alive if it unsubscribes itself.
    const auto listeners = _Listeners->entries;
    // With listeners 1, 2 and 3, if 1 unsubscribes 2 and adds 4, then 3 is still told, 2 is
    // skipped and 4 waits for the next change.
    for (const auto& [id, listener] : listeners) {
        if (IsRegistered(id)) {
            (*listener)();
        }
    }
    return true;
}

std::string LocalizationService::GetText(std::string_view key) const {
    // The map's std::less<> compares a string_view directly, so the lookup builds no temporary
    // string.
    auto entry = _Texts.find(key);
    if (entry == _Texts.end()) {
        return std::string(key);
    }
    auto text = entry->second.find(_Current);
    return text == entry->second.end() ? std::string(key) : text->second;
}

bool LocalizationService::IsRegistered(std::uint64_t id) const {
    for (const auto& entry : _Listeners->entries) {
        if (entry.first == id) {
            return true;
        }
    }
    return false;
}

LocalizationService::Subscription LocalizationService::SubscribeLanguageChanged(
    LanguageChanged listener) {
    // Ids only count up and are not reused, so an old subscription cannot remove a newer listener.
    // A position would not do, as it shifts when entries are erased.
    const std::uint64_t id = _Listeners->nextId++;
    _Listeners->entries.emplace_back(id, std::make_shared<LanguageChanged>(std::move(listener)));
    return Subscription(_Listeners, id);
}

LocalizationService::Subscription& LocalizationService::Subscription::operator=(
    Subscription&& other) noexcept {
    // Assigning to itself must not reach reset(), which would end the registration it should keep.
    // Otherwise the listener held so far is unregistered before the other's entry is taken over.
    if (this != &other) {
        reset();
        _Table = std::move(other._Table);
        _Id = other._Id;
        other._Table.reset();
    }
    return *this;
}

void LocalizationService::Subscription::reset() {
    // The lock fails once the service is gone or after an earlier reset, and there is then nothing
    // to remove. Erasing during a notice does not disturb it, since ChangeLanguage walks its own
    // copy of the entries.
    if (auto table = _Table.lock()) {
        std::erase_if(table->entries, [this](const auto& entry) { return entry.first == _Id; });
    }
    _Table.reset();
}
