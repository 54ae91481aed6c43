// The XML text table and the per-text localiser: which section a device reads, broken
// tables, and what a label shows on each device.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "LanguageFixture.h"
#include "app/i18n.h"
#include "engine/GameObject.h"
#include "engine/ui/UIText.h"

namespace {

// Both keys occur in every section with different texts, so a text alone tells which section was
// read. The XML comment in the English section must not turn into an entry.
const char* const kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<language>
  <English><yes>Yes</yes><exit_title>Exit Game</exit_title><!-- note --></English>
  <Japanese><yes>はい</yes><exit_title>ゲームを終了</exit_title></Japanese>
  <Arabic><yes>نعم</yes><exit_title>الخروج من اللعبة</exit_title></Arabic>
</language>)";

std::map<std::string, std::string> ParseOrFail(std::string_view xml,
                                               ConfigFileMgr::Section section) {
    std::map<std::string, std::string> out;
    std::string error;
    // An EXPECT, since ASSERT cannot be used in a function that returns a value. After a failure
    // the caller still gets the map, and a later at() on a missing key throws, which also fails
    // the test.
    EXPECT_TRUE(ConfigFileMgr::Parse(xml, section, out, error)) << error;
    return out;
}

TEST(LocalizeXmlTest, EachSectionGivesItsOwnEntries) {
    using Section = ConfigFileMgr::Section;
    // Comparing the whole map also proves that neither the comment nor another section's entries
    // slip in.
    EXPECT_EQ(ParseOrFail(kTable, Section::English),
              (std::map<std::string, std::string>{{"exit_title", "Exit Game"}, {"yes", "Yes"}}));
    EXPECT_EQ(ParseOrFail(kTable, Section::Japanese).at("yes"), "はい");
    EXPECT_EQ(ParseOrFail(kTable, Section::Arabic).at("exit_title"), "الخروج من اللعبة");
}

TEST(LocalizeXmlTest, ShippedTableHasTheSameKeysInEverySection) {
    std::ifstream file(ConfigFileMgr::ResourcePath(), std::ios::binary);
    ASSERT_TRUE(file) << ConfigFileMgr::ResourcePath();
    const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto english = ParseOrFail(xml, ConfigFileMgr::Section::English);
    // Without this check, three empty sections would agree with each other and the test would pass
    // without comparing anything.
    ASSERT_FALSE(english.empty());
    for (auto section : {ConfigFileMgr::Section::Japanese, ConfigFileMgr::Section::Arabic}) {
        const auto entries = ParseOrFail(xml, section);
        // The same number of entries, each with a key known to English, means the key sets are
        // identical.
        ASSERT_EQ(entries.size(), english.size()) << ConfigFileMgr::SectionName(section);
        for (const auto& [key, text] : entries) {
            EXPECT_TRUE(english.count(key)) << key;
            EXPECT_FALSE(text.empty()) << key;
            // A text equal to the English one counts as untranslated, so a new key needs its own
            // wording in Japanese and Arabic.
            EXPECT_NE(text, english.at(key)) << key;
        }
    }
}

// One table that must be refused. `name` becomes part of the test name, so it may hold only
// letters, digits and underscores; `expected` is a fragment of the error, not the whole message.
struct MalformedCase {
    const char* name;
    const char* xml;
    const char* expected;
};

// The cases fail at successive stages: text that is not well-formed, no document element, the
// wrong root, and a sound table that lacks the requested section.
const MalformedCase kMalformed[] = {
    {"UnclosedElement", "<language><English><yes>Yes</English></language>",
     "malformed XML at byte"},
    {"NotXml", "yes = Yes", "No document element found"},
    {"Empty", "", "No document element found"},
    {"TruncatedFile", "<language><English><yes>Ye", "malformed XML at byte"},
    {"WrongRoot", "<texts><English><yes>Yes</yes></English></texts>", "no <language> element"},
    {"NoSection", "<language><Japanese><yes>はい</yes></Japanese></language>",
     "no <language/English> section"},
};

class LocalizeXmlMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(LocalizeXmlMalformedTest, IsRefusedWithAReasonAndLeavesTheTableAlone) {
    // Filled beforehand so that a failed parse which clears the map or leaves half its entries in
    // it is noticed.
    std::map<std::string, std::string> out = {{"kept", "value"}};
    std::string error;

    EXPECT_FALSE(ConfigFileMgr::Parse(GetParam().xml, ConfigFileMgr::Section::English, out, error));

    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    EXPECT_EQ(out, (std::map<std::string, std::string>{{"kept", "value"}}));
}

INSTANTIATE_TEST_SUITE_P(Tables, LocalizeXmlMalformedTest, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

// Two <yes> entries are tolerated: parsing succeeds, the first text stays and a warning names the
// repeated entry.
TEST(LocalizeXmlTest, DuplicateEntryKeepsTheFirstText) {
    LogCapture log;
    const auto entries =
        ParseOrFail("<language><English><yes>Yes</yes><yes>Yeah</yes></English></language>",
                    ConfigFileMgr::Section::English);

    EXPECT_EQ(entries.at("yes"), "Yes");
    EXPECT_NE(log.Find(LogLevel::Warning, {"<English/yes>", "twice"}), "");
}

// A table on disk, read through the device's section.
class LocalizeXmlFileTest : public InterfaceLanguageTest {
protected:
    void WriteTable(const std::string& xml) {
        // The running test's name keeps the tables of different tests apart. In a parameterised
        // test that name contains a slash, which simply gives one more directory level for
        // create_directories to make.
        dir = ::testing::TempDir() + "/localize-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir + "/Config");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(dir + "/Config/LocalizeXML.xml", std::ios::binary) << xml;
        ConfigFileMgr::SetResourceDir(dir);
    }

    // A label with the localiser, its fields set as the designer sets them before the
    // object becomes active.
    UIText* Label(const std::string& tag, bool arabicWrapping = false,
                  const std::string& editorText = "") {
        GameObject& object = engine->CreateObject("Label." + tag);
        // Adding the localiser to an active object would let it run before its tag and other
        // fields are set.
        object.SetActive(false);
        auto* text = object.AddComponent<UIText>();
        // A marker: if it is still there after activation, the localiser left the text alone.
        text->text = "designer text";
        // Starts as false so that a true seen later can only come from the localiser.
        text->wrap = false;
        auto* localiser = object.AddComponent<i18n>();
        localiser->m_tag = tag;
        localiser->m_arabicLineWrapping = arabicWrapping;
        localiser->m_editor = editorText;
        object.SetActive(true);
        return text;
    }

    std::string dir;
};

// What one device must show: the section it reads, that section's text for "yes" and the font the
// label ends up with.
struct DeviceSectionCase {
    const char* locale;
    ConfigFileMgr::Section section;
    const char* yes;
    const char* font;
};

class LocaliserDeviceTest : public LocalizeXmlFileTest,
                            public ::testing::WithParamInterface<DeviceSectionCase> {};

TEST_P(LocaliserDeviceTest, LabelShowsTheDeviceSectionInTheRightFont) {
    WriteTable(kTable);
    UseDevice(GetParam().locale);

    EXPECT_EQ(ConfigFileMgr::DeviceSection(), GetParam().section);
    // Created last, because the label is localised on activation and needs the table and the
    // device locale in place by then.
    UIText* label = Label("yes");

    EXPECT_EQ(label->text, GetParam().yes);
    EXPECT_EQ(label->font, GetParam().font);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LocaliserDeviceTest,
    ::testing::Values(
        DeviceSectionCase{"en_US", ConfigFileMgr::Section::English, "Yes", "default"},
        DeviceSectionCase{"ja_JP", ConfigFileMgr::Section::Japanese, "はい", "arabicfont"},
        DeviceSectionCase{"ar_SA", ConfigFileMgr::Section::Arabic, "نعم", "arabicfont"},
        // Other languages read English, in the font that also covers their own script.
        DeviceSectionCase{"zh_CN", ConfigFileMgr::Section::English, "Yes", "arabicfont"},
        DeviceSectionCase{"ru_RU", ConfigFileMgr::Section::English, "Yes", "arabicfont"},
        DeviceSectionCase{"pt_BR", ConfigFileMgr::Section::English, "Yes", "arabicfont"}),
    [](const auto& info) {
        std::string name = info.param.locale;
        // Turns en_US into enUS. Each locale in the list needs an underscore, since erase throws
        // when find returns npos.
        name.erase(name.find('_'), 1);
        return name;
    });

TEST_F(LocalizeXmlFileTest, ArabicLabelWrapsOnlyWhenAsked) {
    WriteTable(kTable);
    UseDevice("ar_EG");

    // Both labels are on the same Arabic device, so being Arabic is not enough to turn wrapping
    // on; the flag decides.
    EXPECT_TRUE(Label("exit_title", true)->wrap);
    EXPECT_FALSE(Label("yes", false)->wrap);
}

TEST_F(LocalizeXmlFileTest, MissingKeyLogsAndShowsTheEnglishDefault) {
    WriteTable(kTable);
    UseDevice("ja_JP");

    // With an editor text the label shows that text; the next label has none and keeps what the
    // designer typed. The device is Japanese, so neither result comes from a translation.
    EXPECT_EQ(Label("unknown_key", false, "Fallback")->text, "Fallback");
    EXPECT_EQ(Label("other_key")->text, "designer text");
    EXPECT_NE(log.Find(LogLevel::Error, {"content missing unknown_key"}), "");
}

TEST_F(LocalizeXmlFileTest, EmptyTagOnlyChangesTheFont) {
    WriteTable(kTable);
    UseDevice("de_DE");

    // An empty tag means there is nothing to look up: no error is logged, yet the font is still
    // switched for the German device.
    UIText* label = Label("");

    EXPECT_EQ(label->text, "designer text");
    EXPECT_EQ(label->font, "arabicfont");
    EXPECT_EQ(log.Find(LogLevel::Error, {"content missing"}), "");
}

TEST_F(LocalizeXmlFileTest, LocaliserWithoutATextLogsAndGoesOn) {
    UseDevice("ja_JP");
    GameObject& object = engine->CreateObject("NoText");
    object.SetActive(false);
    // There is no UIText beside the localiser. It must report its tag with the same "content
    // missing" error and survive the frame that follows.
    object.AddComponent<i18n>()->m_tag = "yes";
    object.SetActive(true);
    Step();

    EXPECT_NE(log.Find(LogLevel::Error, {"content missing yes"}), "");
}

TEST_F(LocalizeXmlFileTest, BrokenOrMissingFileLogsOnceAndAnswersNone) {
    struct Case {
        const char* name;
        const char* xml;  // null: no file at all
        const char* problem;
    };
    // Both cases run in one test and share one log, so their problem texts must differ for the
    // count below to be right.
    for (const Case& c : {Case{"broken", "<language><English><yes>Yes</yes>", "malformed XML"},
                          Case{"missing", nullptr, "cannot be opened"}}) {
        if (c.xml) {
            WriteTable(c.xml);
        } else {
            ConfigFileMgr::SetResourceDir(::testing::TempDir() + "/no-such-data");
        }
        // Set after the resource directory has changed, so the look-ups below work on this case's
        // file and not on the previous one.
        UseDevice("en_US");

        EXPECT_EQ(ConfigFileMgr::GetContentByKey("yes"), std::nullopt) << c.name;
        EXPECT_EQ(ConfigFileMgr::GetContentByKey("no"), std::nullopt) << c.name;
        // The third read of the same bad table. Together with the two look-ups above it must leave
        // just one error line, so the failure has to be remembered instead of the file being tried
        // again.
        EXPECT_EQ(Label("yes")->text, "designer text") << c.name;
        int lines = 0;
        for (const auto& [level, line] : log.Lines()) {
            // The condition adds 1 for an error line that names this case's problem and 0
            // otherwise.
            lines += level == LogLevel::Error && line.find(c.problem) != std::string::npos;
        }
        EXPECT_EQ(lines, 1) << c.name;
        EXPECT_NE(log.Find(LogLevel::Error, {ConfigFileMgr::ResourcePath(), c.problem}), "")
            << c.name;
    }
}

TEST_F(LocalizeXmlFileTest, DeviceWithoutItsSectionFallsBackToEnglish) {
    WriteTable("<language><English><yes>Yes</yes></English></language>");
    UseDevice("ar_AE");

    // The missing Arabic section is reported, but the key is still answered from the English one.
    EXPECT_EQ(ConfigFileMgr::GetContentByKey("yes"), "Yes");
    EXPECT_NE(log.Find(LogLevel::Error, {"no <language/Arabic> section"}), "");
}

TEST_F(LocalizeXmlFileTest, ShippedTableServesEveryDevice) {
    for (const char* locale : {"en_US", "ja_JP", "ar_SA"}) {
        // The device changes while the process runs, so each new locale must select its section
        // afresh.
        UseDevice(locale);
        const std::optional<std::string> yes = ConfigFileMgr::GetContentByKey("yes");
        ASSERT_TRUE(yes.has_value()) << locale;
        EXPECT_FALSE(yes->empty()) << locale;
    }
    // Find returns an empty string when no line matches, so this demands that the shipped table
    // loads without an error for all three devices.
    EXPECT_EQ(log.Find(LogLevel::Error, {"[Config File Mgr]"}), "");
}

}  // namespace
