/*
 * Turns a locale text into one of six interface language codes. The text is the override when one
 * is set, otherwise what SDL or the environment reports; it is cut to its language part,
 * lower-cased and matched, with English as the fallback. The override is shared by its setter and
 * both device getters, so a change shows at their next call.
 */
#include "foundation/LanguageEnums.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace {

// Empty means no override; SetLocaleOverride stores only texts that passed its checks.
std::string g_LocaleOverride;

bool IsAsciiLetters(std::string_view text) {
    for (char c : text) {
        // std::isalpha is undefined for negative values, which a plain char can hold, hence the
        // cast.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return !text.empty();
}

// "CC", "419" or a script and country such as "Hant-TW".
bool IsRegion(std::string_view text) {
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
            return false;
        }
    }
    return !text.empty();
}

// The language part of a locale text: "pt_BR.UTF-8@euro" → "pt", lower case.
std::string LanguagePart(std::string_view locale) {
    size_t end = locale.find_first_of("_-.@");
    std::string language(locale.substr(0, end));
    for (char& c : language) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

std::string SystemLocale() {
    struct LocaleDeleter {
        void operator()(SDL_Locale* locales) const { SDL_free(locales); }
    };
    // SDL hands over an allocated array ended by an entry with a null language, so the first entry
    // is tested before use. The deleter frees the array on each way out, after the returned string
    // has been built.
    std::unique_ptr<SDL_Locale, LocaleDeleter> locales(SDL_GetPreferredLocales());
    if (locales && locales.get()->language) {
        return locales.get()->language;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as missing, and the next name is tried.
        if (value && *value) {
            return value;
        }
    }
    return "";
}

}  // namespace

// The order must follow the LanguageId values, which index this array.
const char* const LanguageEnums::LanguageKey[LanguageEnums::LanguageCount] = {"zh-CHS", "en", "fr",
                                                                              "de",     "ru", "ja"};

std::string LanguageEnums::LanguageOfLocale(std::string_view locale) {
    const std::string language = LanguagePart(locale);
    if (language == "ja" || language == "ru" || language == "fr" || language == "de") {
        return language;
    }
    if (language == "zh") {
        return "zh-CHS";
    }
    return "en";
}

std::string LanguageEnums::GetLocaleDevice() {
    return g_LocaleOverride.empty() ? SystemLocale() : g_LocaleOverride;
}

std::string LanguageEnums::GetLanguageDevice() {
    return LanguageOfLocale(g_LocaleOverride.empty() ? SystemLocale() : g_LocaleOverride);
}

std::string LanguageEnums::GetLanguageKey(LanguageId id) {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= LanguageCount) {
        return "en";
    }
    return LanguageKey[index];
}

LanguageEnums::LanguageId LanguageEnums::GetLanguageId(std::string_view code) {
    for (int i = 0; i < LanguageCount; ++i) {
        // The match is exact: "zh" gives English, because the table holds "zh-CHS".
        if (code == LanguageKey[i]) {
            return static_cast<LanguageId>(i);
        }
    }
    return LanguageId::English;
}

bool LanguageEnums::SetLocaleOverride(std::string_view locale) {
    if (locale.empty()) {
        g_LocaleOverride.clear();
        return true;
    }
    // The suffix goes first, so that the hyphen in "pt_BR.UTF-8" cannot be taken for a separator:
    // the body is "pt_BR", the language "pt" and the region "BR".
    std::string_view body = locale.substr(0, locale.find_first_of(".@"));
    const size_t separator = body.find_first_of("_-");
    std::string_view language = body.substr(0, separator);
    std::string_view region =
        separator == std::string_view::npos ? std::string_view() : body.substr(separator + 1);
    const bool languageOk =
        IsAsciiLetters(language) && language.size() >= 2 && language.size() <= 3;
    // A separator must be followed by a region, so "pt" passes and "pt_" is refused.
    const bool regionOk = separator == std::string_view::npos || IsRegion(region);
    if (!languageOk || !regionOk) {
        return false;
    }
    g_LocaleOverride = std::string(locale);
    return true;
}
