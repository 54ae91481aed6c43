// The missions panel: the designer's rows with their targets and rewards in every language,
// the texts' placeholders filled in the order each language puts them, and the table's
// checks at load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "app/ApplicationLanguage.h"
#include "board/MergeScene.h"
#include "foundation/MissionData.h"
#include "foundation/TextFormat.h"
#include "meta/MissionItems.h"
#include "meta/MissionManager.h"
#include "meta/MissionScene.h"
#include "meta/UIMissionManager.h"
#include "services/SimulatedAdNetwork.h"

namespace {

// The number in the braces picks the argument, not its place in the text: with {"2", "5"} the
// Russian row prints 5 before 2. An index without an argument, a name in braces and a lone brace
// are copied as they stand. "{10}" must be read as ten, not as a one followed by a zero.
TEST(MissionText, IndexedPlaceholdersAreFilledInAnyOrder) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {"Own {0} cars of level {1}", {"2", "5"}, "Own 2 cars of level 5"},
        {"Машины уровня {1} в гараже: {0} шт.", {"2", "5"}, "Машины уровня 5 в гараже: 2 шт."},
        {"レベル{1}の車を{0}台持つ", {"2", "5"}, "レベル5の車を2台持つ"},
        {"{0}{0}", {"7"}, "77"},
        {"{2} stays, {x} too, { and }", {"a"}, "{2} stays, {x} too, { and }"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"ends with {", {}, "ends with {"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFormat::Format(c.pattern, c.args), c.expected) << c.pattern;
    }
}

TEST(MissionText, EveryKindHasItsTextAndOthersNone) {
    std::string error;
    ASSERT_TRUE(ApplicationLanguage::LoadResources(ApplicationLanguage::DefaultDataDir(), error))
        << error;
    ApplicationLanguage::LoadLanguage();
    MissionProperty p;
    // The two targets are different single digits, so finding both 4 and 9 shows that each was
    // filled in.
    p.QuantityTarget = 4;
    p.LevelTarget = 9;
    EXPECT_EQ(MissionManager::GetDescription(MissionEnums::MissionId::None, p), "");
    // An id outside the known missions gives an empty text, just as None does.
    EXPECT_EQ(MissionManager::GetDescription(static_cast<MissionEnums::MissionId>(7), p), "");
    const std::string own = MissionManager::GetDescription(MissionEnums::MissionId::OwnItem, p);
    EXPECT_NE(own.find('4'), std::string::npos);
    EXPECT_NE(own.find('9'), std::string::npos);
    // A brace left in the text would mean a placeholder that was not filled.
    EXPECT_EQ(own.find('{'), std::string::npos);
}

TEST(MissionData, TheFirstRecordOfTheLevelOrAnEmptyOne) {
    MissionData mission;
    // The first number of a record is its level and the third its quantity. Level 0 occurs twice,
    // with 5 and then 6, and the first match wins; the level 1 record ahead of them is passed
    // over. Level 3 has no record, so the lookup yields an empty one marked with level -1.
    mission._MissionProperties = {{1, 0, 9, 0, {}}, {0, 0, 5, 0, {{}}}, {0, 0, 6, 0, {}}};
    EXPECT_EQ(mission.GetMissionProperty(0).QuantityTarget, 5);
    const MissionProperty none = mission.GetMissionProperty(3);
    EXPECT_EQ(none.Level, -1);
    EXPECT_EQ(none.QuantityTarget, 0);
    EXPECT_TRUE(none._MissionReward.empty());
}

class MissionTableLoad : public ::testing::Test {
protected:
    // The directory carries the test's name, so tests in this fixture do not read each other's
    // files.
    std::string dir = ::testing::TempDir() + "missions-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Load reads it. Writing the same name again replaces the old content.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/" + name) << text;
    }
    // For faulty tables: it expects loading to fail and hands back the error text for the caller
    // to search.
    std::string Load() {
        MissionTables out;
        std::string error;
        EXPECT_FALSE(MissionTables::Load(dir, out, error));
        return error;
    }
};

TEST_F(MissionTableLoad, AFaultNamesTheFileRowAndField) {
    // The icon row is the same for all cases, so the error has to come from the missions table,
    // whose file name is checked below.
    const std::string icons = R"({"_MissionIconProperties": [{"MissionId": 1, "Icon": "i"}]})";
    struct Case {
        const char* missions;
        const char* field;
    };
    // Each entry has one row with one field out of range, and names the path the error must
    // contain. Nested fields carry their indexes, so a bad reward is found as the first reward of
    // the first record, not merely as a bad RewardId.
    const Case cases[] = {
        {R"({"_Missions": [{"Group": "weekly", "_MissionId": 1, "_MissionProperties": []}]})",
         "Group"},
        {R"({"_Missions": [{"Group": "daily", "_MissionId": 9, "_MissionProperties": []}]})",
         "_MissionId"},
        {R"({"_Missions": [{"Group": "daily", "_MissionId": 1, "_MissionProperties": [
            {"Level": 0, "PlayerLevelUnlock": 0, "QuantityTarget": -1, "LevelTarget": 0,
             "_MissionReward": [{"RewardId": 1, "Value": 1}]}]}]})",
         "_MissionProperties[0].QuantityTarget"},
        {R"({"_Missions": [{"Group": "daily", "_MissionId": 1, "_MissionProperties": [
            {"Level": 0, "PlayerLevelUnlock": 0, "QuantityTarget": 1, "LevelTarget": 0,
             "_MissionReward": [{"RewardId": 8, "Value": 1}]}]}]})",
         "_MissionProperties[0]._MissionReward[0].RewardId"},
    };
    for (const Case& c : cases) {
        Write(MissionTables::FileName, c.missions);
        Write(MissionIcon::FileName, icons);
        const std::string error = Load();
        EXPECT_NE(error.find(MissionTables::FileName), std::string::npos) << error;
        EXPECT_NE(error.find("row 0"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

// Opens the missions panel from the board as a player would, by pressing the HUD button, and reads
// the result as JSON from MissionScene::Dump. Language, tables and ad settings are global, so the
// constructor sets them up before a board is opened and the destructor puts the language and ads
// back.
class MissionPanel : public BoardTest {
protected:
    MissionPanel() {
        SimulatedAdNetwork::Configure(AdsMode::None, 1.0f);
        std::string error;
        EXPECT_TRUE(
            ApplicationLanguage::LoadResources(ApplicationLanguage::DefaultDataDir(), error))
            << error;
        EXPECT_TRUE(MissionTables::LoadAll(LAPYARD_SOURCE_DIR "/data", error)) << error;
        PlayerData::SaveTutorial(1, true);
        // The board's scene name is bound to MergeScene::Build, so opening the board builds the
        // scene through that function.
        session->engine->scenes().Register(BoardScene::kName, MergeScene::Build);
    }
    // The session ends before the ad network returns to its default settings, so the running game
    // does not see that change.
    ~MissionPanel() override {
        ApplicationLanguage::ChangeLanguage("en");
        session.reset();
        SimulatedAdNetwork::Configure(AdsMode::Ready, SimulatedAdNetwork::DefaultSeconds);
    }
    // The frame after the press lets the panel open and fill its rows before they are dumped.
    // EXPECT_ is used because ASSERT_ cannot return from a function with a result.
    nlohmann::json OpenPanel() {
        EXPECT_EQ(session->events->PressNamed("UIGameManager.OpenMission"), PressResult::Pressed);
        Frame();
        return MissionScene::Dump();
    }
};

TEST_F(MissionPanel, TheHudButtonShowsTheDesignersRowsInEveryLanguage) {
    const MissionTables& tables = MissionTables::Assets();
    for (const char* code : {"zh-CHS", "en", "fr", "de", "ru", "ja"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(ApplicationLanguage::ChangeLanguage(code));
        Restart();
        // The registration is held by the session's engine, so it is made again after each Restart
        // and before Open.
        session->engine->scenes().Register(BoardScene::kName, MergeScene::Build);
        Open();
        Frame();
        const nlohmann::json shown = OpenPanel();
        ASSERT_TRUE(shown["open"].get<bool>());
        // The row counts are asserted first, because the loop below indexes the shown rows by the
        // table's positions.
        ASSERT_EQ(shown["daily"].size(), tables.DailyQuest.size());
        ASSERT_EQ(shown["normal"].size(), tables.Missions.size());
        for (size_t i = 0; i < tables.DailyQuest.size(); ++i) {
            const MissionProperty p = tables.DailyQuest[i].GetMissionProperty(0);
            const nlohmann::json& row = shown["daily"][i];
            // Nothing has been played since the restart, so each row starts at zero of its target
            // with an empty bar.
            EXPECT_EQ(row["progress"], "0/" + std::to_string(p.QuantityTarget));
            EXPECT_EQ(row["fill"].get<float>(), 0.0f);
            EXPECT_EQ(row["rewards"].size(), p._MissionReward.size());
            const std::string text = row["description"];
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find('{'), std::string::npos) << text;
            // The target has to appear as plain digits in each language, wherever the translation
            // places it.
            EXPECT_NE(text.find(std::to_string(p.QuantityTarget)), std::string::npos) << text;
        }
        EXPECT_FALSE(session->engine->Find("Board") == nullptr);
        // The board ignores touches while the panel covers it and must accept them again once the
        // panel is closed.
        EXPECT_FALSE(Board()._IsTouchReady);
        EXPECT_EQ(session->events->PressNamed("UIMissionManager.Close"), PressResult::Pressed);
        Frame();
        EXPECT_FALSE(MissionScene::Dump()["open"].get<bool>());
        EXPECT_TRUE(Board()._IsTouchReady);
    }
}

TEST_F(MissionPanel, RowsFollowTheirMissionsRecords) {
    // Three rewards, then one: the second row shows one slot; a mission without a level-0
    // record has no row; a target of 0 leaves the bar empty.
    MissionData three;
    three._MissionId = MissionEnums::MissionId::Merge;
    // The values are level 0, unlock level 0, quantity 5 and level target 0, followed by three
    // default rewards.
    three._MissionProperties = {{0, 0, 5, 0, {{}, {}, {}}}};
    MissionData one = three;
    one._MissionProperties = {{0, 0, 0, 0, {{}}}};
    MissionData noLevelZero = three;
    noLevelZero._MissionProperties = {{2, 0, 5, 0, {{}}}};
    // The tables are shared by all tests in the process, so a full copy is kept to put back
    // afterwards.
    MissionTables saved = MissionTables::Assets();
    MissionTables::Assets().DailyQuest = {three, one, noLevelZero};
    Open();
    Frame();
    const nlohmann::json shown = OpenPanel();
    // Restored as soon as the dump is taken and before the first ASSERT_, since a failed assertion
    // leaves the test at once and would pass the changed tables on to later tests.
    MissionTables::Assets() = saved;
    // Three missions went in and two rows come out: the one with just a level 2 record is left out
    // and leaves no blank row.
    ASSERT_EQ(shown["daily"].size(), 2u);
    EXPECT_EQ(shown["daily"][0]["rewards"].size(), 3u);
    EXPECT_EQ(shown["daily"][0]["progress"], "0/5");
    EXPECT_EQ(shown["daily"][1]["rewards"].size(), 1u);
    EXPECT_EQ(shown["daily"][1]["progress"], "0/0");
    // Progress 0 of target 0 must give an exact 0. A plain division would yield NaN, which fails
    // this comparison.
    EXPECT_EQ(shown["daily"][1]["fill"].get<float>(), 0.0f);
}

}  // namespace
