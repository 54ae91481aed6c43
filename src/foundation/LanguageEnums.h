// LanguageEnums: the interface languages, their codes, and the device language.
//
// The device language comes from the system's preferred locales (the environment's
// LC_ALL / LC_MESSAGES / LANG when the system offers none); the host can override it
// with a locale given on the command line (`--locale ll_CC`).
#pragma once

#include <string>
#include <string_view>

class LanguageEnums {
public:
    enum class LanguageId {
        Chinese = 0,
        English = 1,
        French = 2,
        German = 3,
        Russian = 4,
        Japanese = 5
    };
    static constexpr int LanguageCount = 6;
    static const char* const LanguageKey[LanguageCount];

    // "ja", "ru", "fr", "de", "zh-CHS" (simplified or traditional) or "en" for every other
    // language.
    static std::string GetLanguageDevice();
    // The device's locale as the system gives it ("pt_BR.UTF-8"), or the override.
    static std::string GetLocaleDevice();
    // The code of an id; "en" for an id outside the table.
    static std::string GetLanguageKey(LanguageId id);
    // The id whose code equals `code` exactly, else English.
    static LanguageId GetLanguageId(std::string_view code);

    // Takes "ll", "ll_CC" or "ll-CC" (an encoding suffix such as ".UTF-8" is allowed) in
    // place of the system locale; an empty text goes back to the system. False, with the
    // override unchanged, for anything else.
    static bool SetLocaleOverride(std::string_view locale);
    // The language code a locale text stands for, as GetLanguageDevice maps it.
    static std::string LanguageOfLocale(std::string_view locale);
};
