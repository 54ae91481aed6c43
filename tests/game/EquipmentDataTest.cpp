// The equipment's designer tables: the shipped rows and the checks that stop a damaged
// table at start with its file, row and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "../platform/TempDir.h"
#include "art/GamePictures.h"
#include "foundation/EquipmentTables.h"

namespace {

using AbilityId = EquipmentEnums::AbilityId;
// Loads the equipment tables through EquipmentTables::Load and judges them from two sides. The
// shipped files have to load, offer an unbroken run of levels and name pictures that GamePictures
// lists. Then copies of the same files, with one damage at a time, have to be refused with an
// error that leads to the place. Load fills both the tables and the error text, so the tests look
// at the tables after it has returned true.
const std::string kDataDir = LAPYARD_SOURCE_DIR "/data";

TEST(EquipmentDataTest, TheShippedTablesSellEveryLevelInOrderWithGrowingPrices) {
    EquipmentTables tables;
    std::string error;
    ASSERT_TRUE(EquipmentTables::Load(kDataDir, tables, error)) << error;
    const EquipmentGroupData& group = tables.groupData;
    for (AbilityId id : {AbilityId::IncreaseEarnCoins, AbilityId::DiscountBuy}) {
        SCOPED_TRACE(EquipmentEnums::GetKey(id));
        float previous = 0.0f;
        int levels = 0;
        // Levels count up from 1 until a lookup returns null, so a missing level ends the walk
        // early; levels then holds the last one of the unbroken run.
        for (int level = 1; const EquipmentData* row = group.GetDataItemWithLevelAndID(level, id);
             ++level) {
            // previous begins at 0, so even the first value has to be above zero, and two equal
            // neighbours fail.
            EXPECT_GT(row->Value, previous);
            EXPECT_FALSE(tables.image.GetSpriteWithAbility(id, level).empty());
            previous = row->Value;
            levels = level;
        }
        EXPECT_GE(levels, 4);
        EXPECT_FLOAT_EQ(group.GetDataItemWithLevelAndID(1, id)->Value, 0.1f);
    }
    EXPECT_EQ(tables.multiRewardCoins.Value, 4.0f);
    EXPECT_EQ(tables.iconData.GetSize(), 4);
    // Four icons sit at 0 to 3, so index 4 is just past the end and gives None; the group answers
    // an index equal to its size with null.
    EXPECT_EQ(tables.iconData.GetId(4), AbilityId::None);
    EXPECT_EQ(group.GetDataWithIndex(group.GetSize()), nullptr);
    EXPECT_EQ(group.GetDataItemWithLevelAndID(1, AbilityId::MultiRewardCoins), nullptr);
    EXPECT_TRUE(tables.image.GetSpriteWithAbility(AbilityId::DiscountBuy, 99).empty());
    EXPECT_EQ(tables.image.GetColor(AbilityId::DiscountBuy, 99), Color::White());
}

TEST(EquipmentDataTest, EveryPictureTheTablesNameIsDrawnByTheGame) {
    EquipmentTables tables;
    std::string error;
    ASSERT_TRUE(EquipmentTables::Load(kDataDir, tables, error)) << error;
    // The check runs one way: a name in the tables has to be drawn, while a picture that no table
    // uses passes.
    std::set<std::string> drawn;
    for (const GamePicture& picture : GamePictures::All()) {
        drawn.insert(picture.name);
    }
    for (const EquipmentProperties& row : tables.image._EquipmentProperties) {
        EXPECT_TRUE(drawn.count(row.Texture)) << row.Texture;
    }
    for (const EquipmentIconProperty& row : tables.iconData._EquipmentIconProperties) {
        EXPECT_TRUE(drawn.count(row.Icon)) << row.Icon;
    }
}

TEST(EquipmentDataTest, ADamagedTableIsRefusedNamingFileRowAndField) {
    struct Case {
        const char* asset;
        std::function<void(nlohmann::json&)> change;
        std::vector<std::string> expected;
    };
    // Rows are counted from 0, and the listed pieces of text have to appear in the error. Value
    // 1.0 fails because the range stops short of 1, and level 4 in row 2 fails because level 3 is
    // due there.
    const std::vector<Case> cases = {
        {"EquipmentGroupData",
         [](nlohmann::json& j) { j["_EquipmentData"][6]["Value"] = 1.0; },
         {"row 6", "\"Value\"", "[0, 1)"}},
        {"EquipmentGroupData",
         [](nlohmann::json& j) { j["_EquipmentData"][7]["Value"] = -0.2; },
         {"row 7", "\"Value\""}},
        {"EquipmentGroupData",
         [](nlohmann::json& j) { j["_EquipmentData"][2]["Level"] = 4; },
         {"row 2", "\"Level\"", "should be 3"}},
        {"EquipmentGroupData",
         [](nlohmann::json& j) { j["_EquipmentData"][0]["AbilityId"] = 3; },
         {"row 0", "\"AbilityId\""}},
        {"EquipmentGroupData",
         [](nlohmann::json& j) { j["_EquipmentData"][1]["CurrencyId"] = 4; },
         {"row 1", "\"CurrencyId\""}},
        {"EquipmentGroupData",
         [](nlohmann::json& j) { j["_EquipmentData"][3]["Id"] = 1; },
         {"row 3", "\"Id\"", "earlier row"}},
        {"EquipmentGroupData",
         [](nlohmann::json& j) {
             // A unit is worth a thousand of the one below, so 0.5 at unit 2 is 500 at unit 1 and
             // not in normal form.
             j["_EquipmentData"][0]["Price"] = 0.5;
             j["_EquipmentData"][0]["PriceUnit"] = 2;
         },
         {"row 0", "\"Price\"", "normal form"}},
        {"EquipmentImage",
         [](nlohmann::json& j) { j["_EquipmentProperties"][2]["Color"] = "gold"; },
         {"row 2", "\"Color\"", "#RRGGBB"}},
        {"EquipmentIconData",
         [](nlohmann::json& j) { j["_EquipmentIconProperties"][1]["Id"] = 1; },
         {"row 1", "\"Id\"", "already has an icon"}},
        {"EquipmentIconData",
         [](nlohmann::json& j) { j["_EquipmentIconProperties"][0].erase("Icon"); },
         {"row 0", "\"Icon\"", "missing"}},
        {"EquipmentMultiRewardCoins",
         [](nlohmann::json& j) { j["_EquipmentData"][0]["AbilityId"] = 1; },
         {"row 0", "\"AbilityId\"", "should be 3"}},
        {"EquipmentMultiRewardCoins",
         [](nlohmann::json& j) { j["_EquipmentData"].push_back(j["_EquipmentData"][0]); },
         {"exactly one row"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        TempDir dir;
        // Load takes a directory with several tables, so the JSON files are all copied and one
        // copy is damaged; the shipped directory stays as it is.
        for (const auto& entry : std::filesystem::directory_iterator(kDataDir)) {
            if (entry.path().extension() == ".json") {
                std::filesystem::copy_file(entry.path(), dir.Path() / entry.path().filename());
            }
        }
        const std::string path = dir.File(std::string(c.asset) + ".json");
        nlohmann::json root;
        // The unnamed streams here and below close at the end of their statements, so the file is
        // released after reading and fully written before Load opens it.
        std::ifstream(path) >> root;
        c.change(root);
        std::ofstream(path, std::ios::trunc) << root.dump(2);

        EquipmentTables out;
        std::string error;
        EXPECT_FALSE(EquipmentTables::Load(dir.Path().string(), out, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        for (const std::string& part : c.expected) {
            EXPECT_NE(error.find(part), std::string::npos)
                << "\"" << part << "\" not in: " << error;
        }
    }
}

}  // namespace
