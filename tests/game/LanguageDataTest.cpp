// The language texts as designer data: the shipped file is complete, a faulty file is
// refused with a message that leads to the fault, and every text can be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ApplicationLanguage.h"
#include "app/ConfigFileMgr.h"
#include "app/LocalizationService.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"

namespace {

const std::string kShippedFile = ApplicationLanguage::DefaultDataDir() + "/languages.json";

// Gives each of the six languages a different text and keeps the base in all of them, so a
// placeholder such as {0} survives everywhere: "Reward {0}" becomes "fr Reward {0}" in French.
nlohmann::json FullText(const std::string& base) {
    return {{"zh-CHS", "中" + base}, {"en", base},         {"fr", "fr " + base},
            {"de", "de " + base},    {"ru", "ру " + base}, {"ja", "日" + base}};
}

// A complete two-key document the cases below break one way each.
nlohmann::json SmallDocument() {
    return {{"Text_label_free", FullText("Free")},
            {"Text_description_Reward", FullText("Reward {0}")}};
}

// Must name exactly the keys of SmallDocument, since loading refuses a missing key as well as an
// unknown one.
const std::vector<std::string> kSmallKeys = {"Text_label_free", "Text_description_Reward"};

TEST(LanguageDataTest, ShippedFileHasEveryKeyInEveryLanguage) {
    LocalizationService service;
    std::string error;
    ASSERT_TRUE(service.Load(kShippedFile, ApplicationLanguage::KeyNames(), error)) << error;

    // Every text in the file is declared, and every declared key has its text (checked below).
    std::ifstream in(kShippedFile);
    // Read a second time as plain JSON, so the check of the keys does not depend on the service it
    // tests.
    const nlohmann::json document = nlohmann::json::parse(in);
    std::vector<std::string> declared = ApplicationLanguage::KeyNames();
    // binary_search below needs a sorted list.
    std::sort(declared.begin(), declared.end());
    for (const auto& [key, texts] : document.items()) {
        EXPECT_TRUE(std::binary_search(declared.begin(), declared.end(), key)) << key;
    }
    // Together with the loop above, equal sizes mean that the file holds the declared keys and
    // nothing else.
    EXPECT_EQ(document.size(), declared.size());
    for (const CultureInfo& culture : service.GetSupportedCultures()) {
        ASSERT_TRUE(service.ChangeLanguage(culture.Name));
        for (const std::string& key : ApplicationLanguage::KeyNames()) {
            const std::string text = service.GetText(key);
            // GetText answers with the key itself when it has no text, so a text equal to its key
            // counts as missing.
            EXPECT_NE(text, key) << culture.Name << " " << key;
            EXPECT_EQ(text.find('\n'), std::string::npos) << culture.Name << " " << key;
        }
    }
}

TEST(LanguageDataTest, LanguagesReallyDifferFromEnglish) {
    // A text copied over from English is a translation that was never made. Only labels
    // that the languages truly share may match.
    const std::vector<std::string> sharedWithEnglish = {
        "Text_label_min",         "Text_label_max",     "Text_label_shop",
        "Text_label_ChallengeLv", "Text_label_Mode1Lv", "Text_label_racing_clip"};
    LocalizationService service;
    std::string error;
    ASSERT_TRUE(service.Load(kShippedFile, ApplicationLanguage::KeyNames(), error)) << error;
    for (const std::string& key : ApplicationLanguage::KeyNames()) {
        if (std::find(sharedWithEnglish.begin(), sharedWithEnglish.end(), key) !=
            sharedWithEnglish.end()) {
            continue;
        }
        // The loop below leaves the service in Japanese, so English has to be chosen again for
        // each key.
        service.ChangeLanguage("en");
        const std::string english = service.GetText(key);
        for (const char* code : {"zh-CHS", "fr", "de", "ru", "ja"}) {
            service.ChangeLanguage(code);
            EXPECT_NE(service.GetText(key), english) << code << " " << key;
        }
    }
}

// One way to damage the small document. The name becomes part of the test's name, so it must be
// unique and use only letters and digits. breakIt is a plain function pointer, which a lambda can
// fill only if it captures nothing.
struct FaultCase {
    const char* name;
    void (*breakIt)(nlohmann::json& document);
    const char* expected;  // part of the message
};

// Each entry breaks one rule and leaves the rest intact, so the expected message can come from
// that fault alone. A text that is not a string, such as the number 3, is reported as empty.
// Placeholders are compared with the English text, and both a lost and an extra one are refused.
const FaultCase kFaults[] = {
    {"MissingLanguage", [](nlohmann::json& d) { d["Text_label_free"].erase("ru"); },
     "key \"Text_label_free\": the \"ru\" text is missing"},
    {"EmptyText", [](nlohmann::json& d) { d["Text_description_Reward"]["ja"] = "  "; },
     "key \"Text_description_Reward\": the \"ja\" text is empty"},
    {"TextNotAString", [](nlohmann::json& d) { d["Text_label_free"]["de"] = 3; },
     "key \"Text_label_free\": the \"de\" text is empty"},
    {"MissingKey", [](nlohmann::json& d) { d.erase("Text_description_Reward"); },
     "key \"Text_description_Reward\" is missing"},
    {"UnknownLanguage", [](nlohmann::json& d) { d["Text_label_free"]["pt"] = "Grátis"; },
     "key \"Text_label_free\": \"pt\" is not a supported language"},
    {"UnknownKey", [](nlohmann::json& d) { d["Text_label_fre"] = FullText("Free"); },
     "key \"Text_label_fre\" is not a text key of the game"},
    {"KeyNotAnObject", [](nlohmann::json& d) { d["Text_label_free"] = "Free"; },
     "key \"Text_label_free\" should map each language to its text"},
    {"PlaceholderLost", [](nlohmann::json& d) { d["Text_description_Reward"]["fr"] = "Prix"; },
     "key \"Text_description_Reward\": the \"fr\" text has placeholders none but \"en\" has {0}"},
    {"PlaceholderExtra",
     [](nlohmann::json& d) { d["Text_description_Reward"]["zh-CHS"] = "奖励{0}{1}"; },
     "the \"zh-CHS\" text has placeholders {0} {1} but \"en\" has {0}"},
    {"NotAnObject", [](nlohmann::json& d) { d = nlohmann::json::array(); },
     "should be an object of text keys"},
};

class LanguageFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LanguageFaultTest, IsRefusedWithTheFileAndKeyAndKeepsTheOldTexts) {
    LocalizationService service;
    std::string error;
    // A good document goes in first, so that the end of the test can tell whether a refused one
    // touched the texts.
    ASSERT_TRUE(service.LoadDocument(SmallDocument(), "good.json", kSmallKeys, error)) << error;
    nlohmann::json broken = SmallDocument();
    GetParam().breakIt(broken);

    EXPECT_FALSE(service.LoadDocument(broken, "data/languages.json", kSmallKeys, error));

    // rfind limited to position 0 matches only at the start, so the message must open with the
    // file's name.
    EXPECT_EQ(error.rfind("data/languages.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    // The old texts must survive whole: a load that replaced them key by key before finding the
    // fault would fail here.
    EXPECT_EQ(service.GetText("Text_label_free"), "Free");
    EXPECT_EQ(service.GetText("Text_description_Reward"), "Reward {0}");
}

INSTANTIATE_TEST_SUITE_P(Faults, LanguageFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageDataTest, UnreadableFilesNameTheFile) {
    const std::string dir = ::testing::TempDir();
    const std::string broken = dir + "/languages-broken.json";
    // The braces are left open to make the JSON invalid. The unnamed stream closes at the end of
    // this statement, so the text is on disk before the service reads it.
    std::ofstream(broken) << "{\"Text_label_free\": {\"en\": \"Free\"";
    struct Case {
        std::string path;
        const char* problem;
    };
    for (const Case& c : {Case{broken, "is not valid JSON"},
                          Case{dir + "/no-such-languages.json", "cannot be opened"}}) {
        LocalizationService service;
        std::string error;
        EXPECT_FALSE(service.Load(c.path, kSmallKeys, error));
        // The whole message is compared, so it names the path as it was given and adds nothing
        // else.
        EXPECT_EQ(error, c.path + ": " + c.problem);
        EXPECT_FALSE(service.IsLoaded());
        // With nothing loaded a lookup still answers, with the key in place of the text.
        EXPECT_EQ(service.GetText("Text_label_free"), "Text_label_free");
    }
}

// Drawing every text: no language may come out with boxes for letters, neither in the
// interface font nor in the font the non-English devices switch to.
class LanguageGlyphTest : public ::testing::Test {
protected:
    // The library is built once for the suite and shared by its tests, then released after the
    // last one.
    static void SetUpTestSuite() { fonts = std::make_unique<FontLibrary>(); }
    static void TearDownTestSuite() { fonts.reset(); }

    // Measures without wrapping, so a line count above one can come only from a break inside the
    // text and not from its length. The rasterizer works on the shared library, so this may be
    // called only between suite set-up and tear-down.
    static TextMetrics MeasureLine(const std::string& text, const std::string& font) {
        TextStyle style;
        style.font = font;
        style.size = 36;
        style.wrap = false;
        TextRasterizer rasterizer(*fonts);
        return rasterizer.Measure(text, style, 0, 0);
    }

    static inline std::unique_ptr<FontLibrary> fonts;
};

TEST_F(LanguageGlyphTest, EveryKeyInEveryLanguageHasAllItsGlyphs) {
    ASSERT_TRUE(fonts->Ready());
    // The count must see a gap at all: no face of ours has Egyptian hieroglyphs.
    ASSERT_GT(MeasureLine("Free \U00013000", "arabicfont").missingGlyphs, 0);
    LocalizationService service;
    std::string error;
    ASSERT_TRUE(service.Load(kShippedFile, ApplicationLanguage::KeyNames(), error)) << error;
    for (const CultureInfo& culture : service.GetSupportedCultures()) {
        service.ChangeLanguage(culture.Name);
        for (const std::string& key : ApplicationLanguage::KeyNames()) {
            const std::string text = service.GetText(key);
            // Both fonts are tried for every language, as a glyph present in one may be missing in
            // the other.
            for (const char* font : {"default", "arabicfont"}) {
                const TextMetrics metrics = MeasureLine(text, font);
                EXPECT_EQ(metrics.missingGlyphs, 0) << culture.Name << " " << key << " " << font;
                EXPECT_EQ(metrics.lineCount, 1) << culture.Name << " " << key << " " << font;
                // A text can have no missing glyph and still draw nothing, for instance if it
                // holds only spaces; the width rules that out.
                EXPECT_GT(metrics.textRect.w, 0) << culture.Name << " " << key << " " << font;
            }
        }
    }
}

TEST_F(LanguageGlyphTest, EveryXmlEntryHasAllItsGlyphsInTheLocaliserFont) {
    std::ifstream file(ConfigFileMgr::ResourcePath(), std::ios::binary);
    ASSERT_TRUE(file) << ConfigFileMgr::ResourcePath();
    const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (auto section : {ConfigFileMgr::Section::English, ConfigFileMgr::Section::Japanese,
                         ConfigFileMgr::Section::Arabic}) {
        // A new map for each section, so entries of one language cannot make up for gaps in the
        // next.
        std::map<std::string, std::string> entries;
        std::string error;
        ASSERT_TRUE(ConfigFileMgr::Parse(xml, section, entries, error)) << error;
        // An empty section would pass the loop below without a single check.
        ASSERT_FALSE(entries.empty());
        for (const auto& [key, text] : entries) {
            // Only this font is measured here, because it is the one the localiser draws these
            // entries with.
            const TextMetrics metrics = MeasureLine(text, "arabicfont");
            EXPECT_EQ(metrics.missingGlyphs, 0)
                << ConfigFileMgr::SectionName(section) << " " << key;
            EXPECT_GT(metrics.textRect.w, 0) << ConfigFileMgr::SectionName(section) << " " << key;
        }
    }
}

}  // namespace
