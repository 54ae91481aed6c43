// Designer data: the shipped tables load and hold a playable game; a broken file stops
// the load with a message naming file, row and field; the lookup rules of every table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "../platform/TempDir.h"
#include "FoundationTestSupport.h"
#include "engine/Time.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Contains.h"
#include "foundation/FoundationDump.h"
#include "foundation/GameConfig.h"
#include "foundation/GameData.h"
#include "foundation/Helper.h"

namespace {

// Tests the designer tables from three sides and then what the game builds on them. The shipped
// JSON files are loaded once and held against rules that keep the game playable; copies in a
// temporary directory are then damaged to see that the load fails and says where. The lookup rules
// run on small tables built in memory, without files. Finally an ApplicationManager is started on
// such tables to see which settings it takes from them, and the dump of the player data is checked
// for completeness. The shipped directory is only read; edits go to copies.
const std::string kDataDir = std::string(LAPYARD_SOURCE_DIR) + "/data";

// Turns a mantissa and its unit into one plain number, value × 1000^unit, so that rows with
// different units can be compared: 1.5 at unit 2 gives 1,500,000.
double Amount(float value, int unit) {
    return value * std::pow(1000.0, unit);
}

class ShippedData : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests share one set of tables and must not change
    // them. The outcome is stored, not asserted, so that each test can stop with the loader's own
    // message.
    static void SetUpTestSuite() {
        std::string error;
        loaded = GameData::Load(kDataDir, data, error);
        loadError = error;
    }
    static inline GameData data;
    static inline bool loaded = false;
    static inline std::string loadError;
};

TEST_F(ShippedData, LoadsWithoutComplaint) {
    EXPECT_TRUE(loaded) << loadError;
}

TEST_F(ShippedData, CarsGetDearerAndMergingNeverLosesIncome) {
    ASSERT_TRUE(loaded) << loadError;
    const auto& cars = data.itemNodeGroupData;
    // An assertion, because with an empty table the loop below would pass without checking
    // anything.
    ASSERT_GE(cars.GetSize(), 40);
    for (int i = 1; i < cars.GetSize(); ++i) {
        // Neighbouring rows are compared as amounts, since the unit may change between them. The
        // factor 0.999 in the income check leaves a tenth of a percent for rounded table values;
        // the price check is strict and has no such margin.
        const ItemNodeData& lower = *cars.GetDataWithIndex(i - 1);
        const ItemNodeData& upper = *cars.GetDataWithIndex(i);
        SCOPED_TRACE("car level " + std::to_string(upper.Level));
        // Two cars make one: the merged car must earn at least what both did, or merging
        // would be a loss on the track.
        EXPECT_GE(Amount(upper.ProfitPerSec, upper.ProfitPerSecUnit),
                  2.0 * Amount(lower.ProfitPerSec, lower.ProfitPerSecUnit) * 0.999);
        // Buying the higher car outright costs more than buying its two halves.
        EXPECT_GT(Amount(upper.Prices, upper.PricesUnit),
                  2.0 * Amount(lower.Prices, lower.PricesUnit));
        // Lap time and the two level thresholds may stay equal from one car to the next, but must
        // not move the wrong way; experience has to rise with every level.
        EXPECT_LE(upper.PerCircleTime, lower.PerCircleTime);
        EXPECT_GE(upper.ShowLevel, lower.ShowLevel);
        EXPECT_GE(upper.BuyFromLevel, lower.BuyFromLevel);
        EXPECT_GT(upper.Exp, lower.Exp);
    }
}

TEST_F(ShippedData, TheBoardGrowsFromFourCellsAndTheTrackFromOneSlot) {
    ASSERT_TRUE(loaded) << loadError;
    const auto& levels = data.levelData;
    ASSERT_GE(levels.GetSize(), 50);
    EXPECT_EQ(levels.GetMaxItemWithLevel(1), 4);
    EXPECT_EQ(levels.GetMaxItemInPlayWithLevel(1), 1);
    EXPECT_EQ(levels.GetMaxItemWithLevel(levels.GetMaxLevel()), 16);  // the 4 × 4 grid
    EXPECT_GT(levels.GetMaxItemInPlayWithLevel(levels.GetMaxLevel()), 1);
    // The top level leads nowhere, so its zero is valid, while a zero further down is refused, as
    // the row 7 case of the validation tests shows.
    EXPECT_EQ(levels.GetExpWithLevel(levels.GetMaxLevel()), 0);  // shown as MAX
}

TEST_F(ShippedData, EveryCarHasItsPicturesBarsAndTrail) {
    ASSERT_TRUE(loaded) << loadError;
    // Counting up to the highest level visits every car, because the loader insists that the
    // levels run without a gap from 1.
    for (int level = 1; level <= data.itemNodeGroupData.GetMaxLevel(); ++level) {
        SCOPED_TRACE("car level " + std::to_string(level));
        EXPECT_FALSE(data.itemNodeImageGrid.GetSpriteWithLevel(level).empty());
        EXPECT_FALSE(data.itemNodeImageMoving.GetSpriteWithLevel(level).empty());
        EXPECT_FALSE(data.itemNodeImageDisplay.GetSpriteWithLevel(level).empty());
        // The name is kept in two tables that must agree. A level missing from the shop table
        // would yield the placeholder name and fail here as well.
        EXPECT_EQ(data.itemShopDetail.GetItem(level).Name,
                  data.itemNodeGroupData.GetDataItemWithLevel(level)->Name);
        // Rows are found by position, level 1 at index 0. With a table that is too short, at()
        // throws and fails the test instead of reading past the end.
        EXPECT_EQ(data.colorData._ColorProperties.at(static_cast<size_t>(level - 1)).Level, level);
    }
    EXPECT_FALSE(data.boxData.GetIcon(BoxEnums::BoxId::ShopBox).empty());
    EXPECT_FALSE(data.rewardIcon.GetIcon(RewardEnums::RewardId::Cash).empty());
    EXPECT_FALSE(data.languageIcon.GetIcon(LanguageEnums::LanguageId::Japanese).empty());
}

TEST_F(ShippedData, SuffixesReachTheLargestBalanceADoubleHolds) {
    ASSERT_TRUE(loaded) << loadError;
    const Unit& unit = data.unit;
    // Index 0 belongs to unit 1, as amounts below a thousand need no suffix; "T" for 10^12 is
    // therefore unit 4 at index 3.
    EXPECT_EQ(unit.GetExtensionWithIndex(0), "K");
    EXPECT_EQ(unit.GetExtensionWithIndex(3), "T");
    EXPECT_EQ(unit.GetExtensionWithIndex(4), "aa");
    EXPECT_EQ(unit.GetExtensionWithIndex(5), "ab");
    // 1.8e308 is unit 102: every reachable unit has a suffix of its own.
    EXPECT_GE(unit.GetSize(), 102);
}

TEST_F(ShippedData, EveryPlayerLevelHasBoxesOfCarsThatExist) {
    ASSERT_TRUE(loaded) << loadError;
    // The fixed seed makes every run draw the same cars, so a failure can be repeated.
    SeededRandom random(3);
    for (int level = 1; level <= data.levelData.GetMaxLevel(); ++level) {
        for (const RandomReward* table : {&data.randomReward, &data.randomRewardTouchBox}) {
            const int car = table->GetRandomItemLevel(level, random);
            EXPECT_GE(car, 1);
            EXPECT_LE(car, data.itemNodeGroupData.GetMaxLevel());
        }
    }
    // The free touch box stays well below the show car, or it would pay for everything.
    const int top = data.levelData.GetMaxLevel();
    // Each round compares two independent draws, so this holds for certain only if the best car of
    // the touch box is no higher than the lowest car of the other table at the top level.
    for (int i = 0; i < 50; ++i) {
        EXPECT_LE(data.randomRewardTouchBox.GetRandomItemLevel(top, random),
                  data.randomReward.GetRandomItemLevel(top, random));
    }
}

// --- Validation -------------------------------------------------------------------------

class BrokenData : public ::testing::Test {
protected:
    // Gives every test its own copy of the shipped tables to damage. The member dir is already
    // built when this body runs, although it is declared further down.
    BrokenData() {
        for (const auto& entry : std::filesystem::directory_iterator(kDataDir)) {
            if (entry.path().extension() == ".json") {
                std::filesystem::copy_file(entry.path(), dir.Path() / entry.path().filename());
            }
        }
    }

    // Parses one table, lets the caller change it and writes it back as valid JSON. The reading
    // stream is a temporary that closes at the end of its statement, before the same path is
    // opened for writing.
    void Edit(const std::string& asset, const std::function<void(nlohmann::json&)>& change) {
        const std::string path = dir.File(asset + ".json");
        nlohmann::json root;
        std::ifstream(path) >> root;
        change(root);
        std::ofstream(path) << root.dump(2);
    }

    // Replaces the whole file with raw text, which makes it possible to store something that is
    // not JSON; Edit cannot do that.
    void Write(const std::string& asset, const std::string& text) {
        std::ofstream(dir.File(asset + ".json")) << text;
    }

    TempDir dir;
};

TEST_F(BrokenData, TheMessageNamesFileRowAndField) {
    // The expected entries are fragments that must all occur in the message; their order and the
    // words between them are left open.
    struct Case {
        const char* asset;
        std::function<void(nlohmann::json&)> change;
        std::vector<std::string> expected;
    };
    // Rows are counted from 0 in the messages, while levels start at 1, so row 5 must hold level
    // 6. Some limits depend on other values: ShowLevel in row 2 may not exceed that car's own
    // level 3, MaxItemInPlay may not exceed the 4 cells of its row, and a reward may not name car
    // 41 when the car table ends at 40.
    const std::vector<Case> cases = {
        {"ItemNodeGroupData",
         [](nlohmann::json& j) { j["_ItemNodeDatas"][3].erase("Prices"); },
         {"row 3", "field \"Prices\"", "missing"}},
        {"ItemNodeGroupData",
         [](nlohmann::json& j) { j["_ItemNodeDatas"][0]["Exp"] = "10"; },
         {"row 0", "\"Exp\"", "must be an integer, not a string"}},
        {"ItemNodeGroupData",
         [](nlohmann::json& j) { j["_ItemNodeDatas"][5]["Level"] = 7; },
         {"row 5", "\"Level\"", "should be 6"}},
        {"ItemNodeGroupData",
         [](nlohmann::json& j) { j["_ItemNodeDatas"][2]["ShowLevel"] = 9; },
         {"row 2", "\"ShowLevel\"", "outside 1 … 3"}},
        {"ItemNodeGroupData",
         [](nlohmann::json& j) {
             // Normal form asks for a mantissa of at least 1 once the unit is above 0: 0.5 at unit
             // 2 would have to be written as 500 at unit 1.
             j["_ItemNodeDatas"][4]["Prices"] = 0.5;
             j["_ItemNodeDatas"][4]["PricesUnit"] = 2;
         },
         {"row 4", "\"Prices\"", "normal form"}},
        {"ItemNodeGroupData",
         [](nlohmann::json& j) { j["_ItemNodeDatas"][1]["CurrencyId"] = 5; },
         {"row 1", "\"CurrencyId\"", "outside 0 … 4"}},
        {"LevelData",
         [](nlohmann::json& j) { j["_LevelProperties"][10]["MaxItem"] = 2; },
         {"row 10", "\"MaxItem\""}},
        {"LevelData",
         [](nlohmann::json& j) { j["_LevelProperties"][7]["LevelUpExp"] = 0; },
         {"row 7", "\"LevelUpExp\"", "outside 1"}},
        {"LevelData",
         [](nlohmann::json& j) { j["_LevelProperties"][0]["MaxItemInPlay"] = 5; },
         {"row 0", "\"MaxItemInPlay\"", "outside 1 … 4"}},
        {"Unit",
         [](nlohmann::json& j) { j["_UnitProperties"][6]["Extension"] = ""; },
         {"Unit.json", "row 6", "\"Extension\"", "empty"}},
        {"Unit",
         [](nlohmann::json& j) { j["_UnitProperties"][1]["Extension"] = "K"; },
         {"row 1", "earlier row"}},
        {"RandomReward",
         [](nlohmann::json& j) { j["_RandomRewardProperties"][2]["Details"][1]["ItemLevel"] = 41; },
         {"RandomReward.json", "row 2", "\"Details[1].ItemLevel\"", "outside 1 … 40"}},
        {"RandomRewardTouchBox",
         [](nlohmann::json& j) {
             // With a total weight of 0 there is nothing to draw from, so the row is refused even
             // though its car exists.
             j["_RandomRewardProperties"][0]["Details"] =
                 nlohmann::json::array({{{"ItemLevel", 1}, {"Percent", 0}}});
         },
         {"RandomRewardTouchBox.json", "row 0", "\"Details\"", "add up to 0"}},
        {"OfflineData",
         [](nlohmann::json& j) { j["_OfflineProperties"][2]["Min_Time"] = 4; },
         {"OfflineData.json", "row 2", "\"Min_Time\""}},
        {"OfflineData",
         [](nlohmann::json& j) { j["_OfflineProperties"][0]["PercentProfit"] = 150; },
         {"row 0", "\"PercentProfit\"", "outside 0 … 100"}},
        {"ColorData",
         [](nlohmann::json& j) { j["_ColorProperties"][9]["Color"] = "red"; },
         {"ColorData.json", "row 9", "\"Color\"", "#RRGGBB"}},
        {"ItemShopDetail",
         [](nlohmann::json& j) { j["_ItemShopProperties"][0]["Speed"] = 1.5; },
         {"ItemShopDetail.json", "row 0", "\"Speed\"", "outside 0 … 1"}},
        {"BoxData",
         [](nlohmann::json& j) { j["_BoxProperties"][0]["BoxId"] = 3; },
         {"BoxData.json", "row 0", "\"BoxId\""}},
        {"RewardIcon",
         [](nlohmann::json& j) { j["_RewardIconProperties"][0].erase("Icon"); },
         {"RewardIcon.json", "row 0", "\"Icon\"", "missing"}},
        {"LanguageIcon",
         [](nlohmann::json& j) { j["_LanguageProperties"][0]["Id"] = -1; },
         {"LanguageIcon.json", "row 0", "\"Id\""}},
        {"ItemNodeImageMoving",
         [](nlohmann::json& j) { j["_Item"][0]["Level"] = 0; },
         {"ItemNodeImageMoving.json", "row 0", "\"Level\""}},
        {"LevelData",
         [](nlohmann::json& j) { j["_LevelProperties"] = nlohmann::json::array(); },
         {"LevelData.json", "\"_LevelProperties\" has no rows"}},
        {"Unit",
         [](nlohmann::json& j) { j.erase("_UnitProperties"); },
         {"Unit.json", "\"_UnitProperties\" is missing"}},
    };
    // Each case starts from a fresh copy, so exactly one change is in place and the message cannot
    // stem from an earlier case.
    for (const Case& c : cases) {
        TempDir fresh;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            std::filesystem::copy_file(entry.path(), fresh.Path() / entry.path().filename());
        }
        const std::string path = fresh.File(std::string(c.asset) + ".json");
        nlohmann::json root;
        std::ifstream(path) >> root;
        c.change(root);
        std::ofstream(path) << root.dump(2);

        GameData out;
        std::string error;
        EXPECT_FALSE(GameData::Load(fresh.Path().string(), out, error)) << c.asset;
        // The message has to contain the full path, not just the table name, which shows that the
        // file was taken from the given directory.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        for (const std::string& part : c.expected) {
            EXPECT_NE(error.find(part), std::string::npos)
                << "\"" << part << "\" not in: " << error;
        }
    }
}

TEST_F(BrokenData, UnreadableFilesAreNamedToo) {
    // The comma before the closing brace already breaks the JSON syntax, so the load fails before
    // any field is looked at.
    Write("OfflineData", "{\"_OfflineProperties\": [ {\"Min_Time\": 0, }");
    GameData out;
    std::string error;
    EXPECT_FALSE(GameData::Load(dir.Path().string(), out, error));
    EXPECT_NE(error.find("OfflineData.json: is not valid JSON"), std::string::npos) << error;

    // Both files are gone now, which also takes the syntax error of the first half out of play;
    // the message must name BoxData.
    std::filesystem::remove(dir.File("BoxData.json"));
    std::filesystem::remove(dir.File("OfflineData.json"));
    EXPECT_FALSE(GameData::Load(dir.Path().string(), out, error));
    EXPECT_NE(error.find("BoxData.json: cannot be read"), std::string::npos) << error;
}

TEST_F(BrokenData, AFailedLoadLeavesTheRunningTablesAlone) {
    std::string error;
    // LoadAll fills the shared tables behind Assets, whereas Load fills the object it is given. A
    // good load has to come first, or there would be no running tables to preserve.
    ASSERT_TRUE(GameData::LoadAll(kDataDir, error)) << error;
    const int cars = GameData::Assets().itemNodeGroupData.GetSize();
    const nlohmann::json before = DataTableCounts();
    Edit("ColorData", [](nlohmann::json& j) { j["_ColorProperties"][0]["Level"] = "one"; });
    EXPECT_FALSE(GameData::LoadAll(dir.Path().string(), error));
    EXPECT_EQ(GameData::Assets().itemNodeGroupData.GetSize(), cars);
    // The colour table holds one row per car, so its size is the number of cars. It is the table
    // whose file was damaged.
    EXPECT_EQ(GameData::Assets().colorData.GetSize(), cars);

    const nlohmann::json counts = DataTableCounts();
    EXPECT_EQ(counts["ItemNodeGroupData"], cars);
    EXPECT_EQ(counts["LevelData"], GameData::Assets().levelData.GetSize());
    EXPECT_EQ(counts["Unit"], GameData::Assets().unit.GetSize());
    EXPECT_EQ(counts, before);  // every table, not only the ones named here
}

// --- Lookup rules ------------------------------------------------------------------------

TEST(TableLookups, CarTableFallsBackToItsLastRow) {
    // An empty table has no last row to fall back on, so the lookup by level returns null and the
    // highest level is 0.
    ItemNodeGroupData cars;
    EXPECT_EQ(cars.GetDataItemWithLevel(1), nullptr);
    EXPECT_EQ(cars.GetMaxLevel(), 0);
    for (int level = 1; level <= 30; ++level) {
        ItemNodeData row;
        row.Level = level;
        cars._ItemNodeDatas.push_back(row);
    }
    EXPECT_EQ(cars.GetDataItemWithLevel(12)->Level, 12);
    // Levels on either side of the range, 31 as well as 0, give the last row. The lookup by index
    // below does not fall back but returns null, so callers of that one must check.
    EXPECT_EQ(cars.GetDataItemWithLevel(31)->Level, 30);
    EXPECT_EQ(cars.GetDataItemWithLevel(0)->Level, 30);
    EXPECT_EQ(cars.GetDataWithIndex(30), nullptr);
    EXPECT_EQ(cars.GetDataWithIndex(-1), nullptr);
    EXPECT_EQ(cars.GetMaxLevel(), 30);
}

TEST(TableLookups, LevelTableAnswersMinusOneForExperienceAndTheLastRowForSizes) {
    LevelData levels;
    // The columns are level, experience, board cells and cars in play. Level 3 is left out on
    // purpose to show what a gap does.
    levels._LevelProperties = {{1, 10, 4, 1}, {2, 20, 6, 2}, {4, 40, 9, 3}};
    EXPECT_EQ(levels.GetExpWithLevel(2), 20);
    // The same gap is answered in two ways: -1 for experience, but the 9 cells and 3 cars of the
    // last row for the sizes.
    EXPECT_EQ(levels.GetExpWithLevel(3), -1);
    EXPECT_EQ(levels.GetMaxItemWithLevel(3), 9);
    EXPECT_EQ(levels.GetMaxItemInPlayWithLevel(3), 3);
    // The highest level is read from the last row and is not the number of rows, which is 3 here.
    EXPECT_EQ(levels.GetMaxLevel(), 4);
    EXPECT_EQ(LevelData().GetMaxItemWithLevel(1), 0);
}

TEST(TableLookups, MissingRowsGiveTheDocumentedFallbacks) {
    ItemNodeImage images;
    images._Item = {{1, "Car-1"}};
    EXPECT_EQ(images.GetSpriteWithLevel(1), "Car-1");
    EXPECT_EQ(images.GetSpriteWithLevel(2), "");

    ItemShopDetail shop;
    shop._ItemShopProperties = {{3, "Coupe", 0.4f, 0.6f}};
    EXPECT_EQ(shop.GetName(3), "Coupe");
    // A missing row comes back as a placeholder item with level -1, so the level is what tells a
    // real item from the fallback.
    EXPECT_EQ(shop.GetItem(4).Level, -1);
    EXPECT_EQ(shop.GetName(4), "????");
    EXPECT_EQ(shop.GetSpeed(4), 0.0f);
    EXPECT_EQ(shop.GetEarning(4), 0.0f);

    ColorData colors;
    colors._ColorProperties = {{2, Color(1, 0, 0)}};
    EXPECT_EQ(colors.GetColor(2), Color(1, 0, 0));
    EXPECT_EQ(colors.GetColor(3), Color::White());

    BoxData boxes;
    EXPECT_EQ(boxes.GetIcon(BoxEnums::BoxId::RewardBox), "");
}

TEST(TableLookups, OfflineTableCapsTheAbsenceAndPicksThePercentOfItsSpan) {
    OfflineData offline;
    // Each row is a span from one hour to another with its percentage: 100 up to 1 hour, 50 up to
    // 4, 25 up to 8.
    offline._OfflineProperties = {{0, 1, 100}, {1, 4, 50}, {4, 8, 25}};
    EXPECT_EQ(offline.GetMaxSeconds(1800), 1800);
    // The last span ends at 8 hours, so ten hours of absence, 36000 seconds, count as 8 × 3600 =
    // 28800. Values below the cap pass unchanged, even negative ones.
    EXPECT_EQ(offline.GetMaxSeconds(36000), 28800);
    EXPECT_EQ(offline.GetMaxSeconds(-5), -5);
    struct Case {
        int hours;
        float percent;
    };
    // An hour on a border belongs to the earlier span: 1 still gives the full share and 4 still
    // half. Past the table the last row applies, as with 30 hours, and before it the first, as
    // with -1. Results are fractions, so 50 percent is 0.5.
    for (const Case& c : {Case{0, 1.0f}, Case{1, 1.0f}, Case{2, 0.5f}, Case{4, 0.5f},
                          Case{5, 0.25f}, Case{8, 0.25f}, Case{30, 0.25f}, Case{-1, 1.0f}}) {
        EXPECT_FLOAT_EQ(offline.GetPercentProfit(c.hours), c.percent) << c.hours << " h";
    }
    EXPECT_EQ(OfflineData().GetPercentProfit(3), 0.0f);
    EXPECT_EQ(OfflineData().GetMaxSeconds(100), 0.0);
}

TEST(TableLookups, RewardDrawsFollowTheWeightsOfThePlayersRow) {
    RandomReward rewards;
    for (int level = 1; level <= 10; ++level) {
        // Each level offers its own car with weight 3 and the next one with weight 1, which is a
        // chance of 3/4 to 1/4.
        rewards._RandomRewardProperties.push_back({level, {{level, 3}, {level + 1, 1}}});
    }
    // Index 4 is the row of level 5, so the table now has a gap between 4 and 6.
    rewards._RandomRewardProperties.erase(rewards._RandomRewardProperties.begin() + 4);  // no 5
    SeededRandom random(11);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) {
        seen[rewards.GetRandomItemLevel(3, random)] += 1;
    }
    EXPECT_EQ(seen.size(), 2u);
    // Over 4000 draws the share scatters by about 0.007 around 0.75, so a tolerance of 0.03 is
    // more than four times that.
    EXPECT_NEAR(seen[3] / 4000.0, 0.75, 0.03);
    // A gap inside the table gives car 1, unlike a level above the table, which uses the top row
    // with its cars 10 and 11.
    EXPECT_EQ(rewards.GetRandomItemLevel(5, random), 1);       // skipped level
    const int above = rewards.GetRandomItemLevel(12, random);  // above the table: top row
    EXPECT_TRUE(above == 10 || above == 11) << above;
    EXPECT_EQ(RandomReward().GetRandomItemLevel(3, random), 1);
}

// --- Start configuration and the dump --------------------------------------------------

class AppStartTest : public FoundationTest {
protected:
    // Creates the manager on an inactive object, so that its start-up code runs only after the
    // table pointers are set, when the object is activated. Tests must fill the tables and set
    // PlayerData before calling this, because start-up reads them. The manager is given plain
    // pointers to the fixture's members and does not own them.
    ApplicationManager* Start() {
        GameObject& holder = engine->CreateObject("app");
        holder.SetActive(false);
        auto* app = holder.AddComponent<ApplicationManager>();
        app->_LevelData = &levels;
        app->_ItemNodeGroupData = &cars;
        holder.SetActive(true);
        return app;
    }
    LevelData levels;
    ItemNodeGroupData cars;
};

TEST_F(AppStartTest, CreationConfiguresTheGameFromTheTables) {
    levels._LevelProperties = {{1, 10, 4, 1}, {2, 25, 5, 1}, {3, 0, 6, 2}};
    cars._ItemNodeDatas.resize(3);
    // Only the last row gets a level: the expected 7 must come from that row, since counting rows
    // would give 3.
    cars._ItemNodeDatas[2].Level = 7;
    PlayerData::Level = 2;
    // Set to 0 beforehand so that the 3 expected below can only have been written by the start-up.
    GameConfig::_DiamondBuySpeedUp = 0;
    ApplicationManager* app = Start();
    EXPECT_EQ(GameConfig::_DiamondBuySpeedUp, 3);
    EXPECT_EQ(GameConfig::_MaxLevel, 3);
    EXPECT_EQ(GameConfig::_MaxLevelItem, 7);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    // The player is at level 2, whose row asks for 25 experience.
    EXPECT_EQ(Contains::ExpNeedReach, 25);
    EXPECT_TRUE(app->_IsUpdate);
    // Being in the persistent scene keeps the object alive when other scenes are changed.
    EXPECT_EQ(app->gameObject().sceneHandle(), Engine::PersistentSceneHandle);

    PlayerData::Level = 9;  // not in the table
    // The requirement is looked up again for the current level; a level without a row hands on the
    // table's -1.
    app->LoadLevelParameter();
    EXPECT_EQ(Contains::ExpNeedReach, -1);
}

TEST_F(AppStartTest, TheDumpHoldsEveryPlayerField) {
    PlayerData::Coins = 1.5;
    PlayerData::CoinUnit = 2;
    // Saving at index 2 of an empty list fills the places before it with zeros, which gives 0, 0,
    // 4 in the dump.
    PlayerData::SaveItemProfitCoefficient(2, 4);
    const nlohmann::json dump = PlayerDataDump();
    EXPECT_EQ(dump["Coins"]["value"], 1.5);
    EXPECT_EQ(dump["Coins"]["unit"], 2);
    EXPECT_EQ(dump["ShopItemProfitPercent"], nlohmann::json({0, 0, 4}));
    EXPECT_EQ(dump["_LastTimeOnline"], "03/07/2024 18:05:09");
    for (const char* field : {"Coca",
                              "Diamonds",
                              "Level",
                              "Exp",
                              "LastLevelUnlocked",
                              "TotalTimeSpeedUp",
                              "TotalTimeMultiRewardCoins",
                              "TotalTimeFlightMultiRewardCoins",
                              "_LastNumberTurnSpin",
                              "_LastTimeSpinLucky",
                              "_LastTimeWatchAdsForFreeDiamonds",
                              "_LastTimeAppearBonusReward",
                              "_LastTimeMultiRewardCoins",
                              "_LastTimeFlightMultiRewardCoins",
                              "DefaultLanguage",
                              "ShowCarLv",
                              "TutorialId",
                              "HasFlightTime",
                              "_LastCoinSaved",
                              "_LastCocaSaved"}) {
        EXPECT_TRUE(dump.contains(field)) << field;
    }
    // The 20 names in the loop plus Coins, ShopItemProfitPercent and _LastTimeOnline make 23, so
    // an extra field in the dump fails here until it is added to the test.
    EXPECT_EQ(dump.size(), 23u);
}

}  // namespace
