// The device language: locale texts to language codes, the command-line override, and
// codes back to ids.
#include <gtest/gtest.h>

#include "foundation/LanguageEnums.h"

namespace {

// Only the language part of a locale decides the code. Region, encoding and modifier after an
// underscore, hyphen, dot or at sign are ignored, case does not matter, and a language without its
// own code, an empty text, C or POSIX gives English.
TEST(LanguageTest, LocalesMapToTheSixInterfaceLanguages) {
    struct Case {
        const char* locale;
        const char* code;
    };
    const Case cases[] = {
        {"ja_JP", "ja"},
        {"ru_RU.UTF-8", "ru"},
        {"fr-CA", "fr"},
        {"de", "de"},
        {"zh_CN", "zh-CHS"},
        {"zh_TW", "zh-CHS"},
        {"zh-Hant-HK", "zh-CHS"},
        {"en_GB", "en"},
        {"es_ES", "en"},
        {"pt_BR@x", "en"},
        {"C", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"DE_de", "de"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageEnums::LanguageOfLocale(c.locale), c.code) << c.locale;
    }
}

TEST(LanguageTest, TheOverrideReplacesTheSystemLocaleUntilCleared) {
    ASSERT_TRUE(LanguageEnums::SetLocaleOverride("ru_RU"));
    EXPECT_EQ(LanguageEnums::GetLanguageDevice(), "ru");
    // Three shapes are refused: a single letter, a blank inside the text, and digits where the
    // language belongs.
    EXPECT_FALSE(LanguageEnums::SetLocaleOverride("r"));
    EXPECT_FALSE(LanguageEnums::SetLocaleOverride("ja JP"));
    EXPECT_FALSE(LanguageEnums::SetLocaleOverride("12_34"));
    EXPECT_EQ(LanguageEnums::GetLanguageDevice(), "ru");  // a refused text changes nothing
    ASSERT_TRUE(LanguageEnums::SetLocaleOverride("zh-Hans-CN.UTF-8"));
    EXPECT_EQ(LanguageEnums::GetLanguageDevice(), "zh-CHS");
    ASSERT_TRUE(LanguageEnums::SetLocaleOverride(""));
    // With the override cleared the language depends on the machine, so only a round trip can be
    // checked: an unknown code would come back as "en" and differ.
    const std::string device = LanguageEnums::GetLanguageDevice();
    EXPECT_EQ(LanguageEnums::GetLanguageKey(LanguageEnums::GetLanguageId(device)), device);
}

TEST(LanguageTest, CodesAndIdsTranslateBothWays) {
    // The cast needs ids without gaps from 0 to LanguageCount - 1.
    for (int i = 0; i < LanguageEnums::LanguageCount; ++i) {
        const auto id = static_cast<LanguageEnums::LanguageId>(i);
        EXPECT_EQ(LanguageEnums::GetLanguageId(LanguageEnums::GetLanguageKey(id)), id);
    }
    EXPECT_EQ(LanguageEnums::GetLanguageKey(LanguageEnums::LanguageId::Chinese), "zh-CHS");
    // Codes, unlike locales, are matched with case.
    EXPECT_EQ(LanguageEnums::GetLanguageId("zh-chs"), LanguageEnums::LanguageId::English);
    EXPECT_EQ(LanguageEnums::GetLanguageId("es"), LanguageEnums::LanguageId::English);
}

}  // namespace
