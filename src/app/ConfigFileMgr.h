// ConfigFileMgr: the small XML text table behind the per-text localiser i18n.
//
// The table is the text resource "Config/LocalizeXML" (data/Config/LocalizeXML.xml):
//   <language>
//     <English><loading>Loading…</loading> …</English>
//     <Japanese> … </Japanese>
//     <Arabic> … </Arabic>
//   </language>
// A Japanese device reads the Japanese section, an Arabic device the Arabic one, every
// other device the English one; each child element of the section is one entry (key =
// element name, value = its inner text). The table is read on first use. A missing or
// malformed file logs one error naming the file and the problem, and leaves the table
// empty: every look-up then answers none.
//
// The device language here is the system's own language (Arabic included), not the
// interface language of LanguageEnums, which has no Arabic and folds it into English.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

class UIText;

class ConfigFileMgr {
public:
    enum class Section { English, Japanese, Arabic };

    static constexpr const char* ResourceName = "Config/LocalizeXML";

    // The entry of a key in the device's section; none when missing.
    static std::optional<std::string> GetContentByKey(std::string_view key);
    // Writes the entry into the text. False (text untouched) when the key is missing.
    static bool SetUIText(UIText& text, std::string_view key);

    // The system language as a lower-case ISO 639 code ("en", "ar", "ja", …), from the
    // locale set with SetDeviceLocale or else the system's preferred locale.
    static std::string DeviceLanguage();
    static bool IsDeviceEnglish();
    static Section DeviceSection();
    // Uses "ll", "ll_CC" or "ll-CC" in place of the system locale (the `--locale` option);
    // empty goes back to the system. Forgets the table, which is read again for the new
    // section on its next use.
    static void SetDeviceLocale(std::string_view locale);

    // The folder the resource is read from (default: the build's data folder). Forgets
    // the table.
    static void SetResourceDir(std::string dir);
    static std::string ResourcePath();
    // Parses one section of an XML text. False, with `error` describing where the text is
    // malformed or what is missing, and `out` untouched.
    static bool Parse(std::string_view xml, Section section,
                      std::map<std::string, std::string>& out, std::string& error);
    static const char* SectionName(Section section);
    // Forgets the table; the next look-up reads the file again.
    static void Reset();
};
