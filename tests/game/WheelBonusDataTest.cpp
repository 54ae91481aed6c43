// The weighted draw shared by the boxes, the bonus and the wheel; the bonus and wheel
// tables: what they hold, how they draw, and which files they refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "../platform/TempDir.h"
#include "foundation/BonusData.h"
#include "foundation/RandomReward.h"
#include "foundation/WeightedDraw.h"
#include "foundation/WheelLuckyData.h"
#include "meta/WheelLuckyManager.h"
#include "platform/SeededRandom.h"

namespace {

// Checks reward drawing from the bare arithmetic up to the files. The draw is first run over whole
// ranges of integers, where results are exact, and then with seeded random sources, so a run
// repeats the same draws. The shipped tables are loaded from the source tree and sampled, while
// lookups and stop angles use small tables and numbers written in the tests. Refusals are tested
// by writing faulty JSON to a temporary folder and searching the loader's error text.
const std::string kDataDir = std::string(LAPYARD_SOURCE_DIR) + "/data";

// Every value r of [0, T − 1] is drawn once: a row must win exactly its weight.
TEST(WeightedDrawTest, EveryValueOfTheRangeGoesToOneRowAndEachRowWinsItsWeight) {
    const std::vector<std::vector<int>> tables = {
        {50, 50}, {0, 1}, {1, 0, 0, 2}, {0, 30, 0, 45, 25}, {7}, {1, 1, 1, 1, 1, 1, 1, 1},
    };
    for (const std::vector<int>& weights : tables) {
        // The total is a long long because a sum of int weights can pass the int range, as
        // 2147483647 + 1 does in the next test.
        const long long total = WeightedDraw::Total(weights);
        SCOPED_TRACE("weights of total " + std::to_string(total));
        std::vector<int> wins(weights.size(), 0);
        for (long long r = 0; r < total; ++r) {
            const int index = WeightedDraw::PickIndex(weights, r);
            // PickIndex answers -1 when no row matches. The check has to end the test here, since
            // -1 cast to size_t would index far outside wins.
            ASSERT_GE(index, 0) << "r = " << r;
            ++wins[static_cast<size_t>(index)];
        }
        // For {1, 0, 0, 2} the values 0 to 2 must leave wins at {1, 0, 0, 2}: a row of weight 0
        // wins nothing, and no value is lost or counted twice.
        EXPECT_EQ(wins, weights);
        // The valid range is half open: total itself is already outside, as is -1.
        EXPECT_EQ(WeightedDraw::PickIndex(weights, total), -1);
        EXPECT_EQ(WeightedDraw::PickIndex(weights, -1), -1);
    }
}

TEST(WeightedDrawTest, TablesThatCannotBeDrawnFromAreNamedAndNeverDrawn) {
    SeededRandom random(3);
    // Four kinds of unusable table: no rows, a sum of 0, a negative weight hidden by a positive
    // sum, and a sum one past the largest int. Problem returns a text for each and DrawIndex gives
    // -1 instead of a row.
    for (const std::vector<int>& weights :
         std::vector<std::vector<int>>{{}, {0, 0}, {5, -1}, {2147483647, 1}}) {
        EXPECT_STRNE(WeightedDraw::Problem(weights), "");
        EXPECT_EQ(WeightedDraw::DrawIndex(weights, random), -1);
    }
    // An empty text means the table can be used; single rows of weight 0 are allowed as long as
    // the sum is positive.
    EXPECT_STREQ(WeightedDraw::Problem({3, 0, 1}), "");
}

// The boxes use the same draw: a detail of weight 0 never comes out of a box.
TEST(WeightedDrawTest, BoxesNeverHoldACarOfWeightZero) {
    RandomReward table;
    // The only level with a weight, 2, stands between two rows of weight 0, so a slip at either
    // edge of its range would bring out a 4 or a 3.
    table._RandomRewardProperties = {{1, {{4, 0}, {2, 1}, {3, 0}}}};
    SeededRandom random(11);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(table.GetRandomItemLevel(1, random), 2);
    }
}

class ShippedWheelAndBonus : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test draws from a table
        // that did not load.
        ASSERT_TRUE(WheelLuckyData::Load(kDataDir + "/WheelLuckyData.json", wheel, error)) << error;
        ASSERT_TRUE(BonusData::Load(kDataDir + "/BonusData.json", bonus, error)) << error;
    }
    WheelLuckyData wheel;
    BonusData bonus;
};

TEST_F(ShippedWheelAndBonus, TenThousandSpinsFollowTheSummedWeightOfEachRewardKind) {
    std::map<RewardEnums::RewardId, double> share;
    double total = 0;
    for (const WheelLuckyProperty& slot : wheel._WheelLuckyProperties) {
        // A draw returns the kind of reward and not the slot, so the weights of slots with the
        // same Id are added before shares are compared.
        share[slot.Id] += slot.Percent;
        total += slot.Percent;
    }
    SeededRandom random(20240307);
    constexpr int kSpins = 10000;
    std::map<RewardEnums::RewardId, int> drawn;
    for (int i = 0; i < kSpins; ++i) {
        ++drawn[wheel.GetRandomReward(random)];
    }
    for (const auto& [id, weight] : share) {
        SCOPED_TRACE("reward " + std::to_string(static_cast<int>(id)));
        const double expected = 100.0 * weight / total;
        const double seen = 100.0 * drawn[id] / kSpins;
        // Both figures are percentages. Over 10000 spins the standard deviation of a share is at
        // most 0.5 points, so 2 points leave at least four deviations of room.
        EXPECT_NEAR(seen, expected, 2.0);
    }
    // Reading drawn[id] above has added an entry for each kind in the table, so a larger size here
    // means a kind was drawn that the table does not hold.
    EXPECT_EQ(drawn.size(), share.size());
}

TEST_F(ShippedWheelAndBonus, TheWheelFitsItsArtAndEveryBonusKindCanBeDrawn) {
    EXPECT_EQ(wheel.GetSize(), WheelLuckyManager::DefaultPartItem);
    EXPECT_GE(wheel.GetMaxBoxQuantity(), 1);
    SeededRandom random(5);
    std::map<BonusEnums::BonusId, int> drawn;
    for (int i = 0; i < 1000; ++i) {
        ++drawn[bonus.GetRandomBonus(random)];
    }
    // count does not insert, unlike the index operator, so asking for None leaves the size checked
    // next unchanged.
    EXPECT_EQ(drawn.count(BonusEnums::BonusId::None), 0u);
    EXPECT_EQ(drawn.size(), 3u);
    for (const BonusProperty& row : bonus._BonusProperties) {
        EXPECT_FALSE(bonus.GetIcon(row.BonusId).empty());
    }
}

TEST(WheelLookups, SlotsAreFoundByRewardAndByIndex) {
    WheelLuckyData data;
    data._WheelLuckyProperties = {{RewardEnums::RewardId::Diamonds, 5, 1, "a"},
                                  {RewardEnums::RewardId::Box, 2, 1, "b"},
                                  {RewardEnums::RewardId::Diamonds, 9, 1, "c"}};
    // Two slots with the same reward: the wheel always stops on the first.
    EXPECT_EQ(data.GetIndexReward(RewardEnums::RewardId::Diamonds), 0);
    EXPECT_EQ(data.GetIndexReward(RewardEnums::RewardId::Box), 1);
    // A reward the wheel lacks also gives index 0, the same answer as the first slot, so the index
    // alone does not tell a caller that the reward is missing.
    EXPECT_EQ(data.GetIndexReward(RewardEnums::RewardId::SpeedUp), 0);
    EXPECT_EQ(data.GetQuantity(RewardEnums::RewardId::Diamonds), 5);
    EXPECT_EQ(data.GetQuantityAt(2), 9);
    // Indices outside the table are answered with 0 or an empty string: 3 is one past the last
    // slot, and -1 lies before the first.
    EXPECT_EQ(data.GetQuantityAt(3), 0);
    EXPECT_EQ(data.GetIconAt(-1), "");
    EXPECT_EQ(data.GetIcon(RewardEnums::RewardId::SpeedUp), "");
    // Only box slots are compared: the result is 2 although a diamond slot holds 9.
    EXPECT_EQ(data.GetMaxBoxQuantity(), 2);
}

TEST(WheelLookups, TheStopAngleIsTheMiddleOfTheSlotAfterTheFullRounds) {
    // The arguments are the number of slots, the full rounds and the slot index. Five rounds give
    // 1800, three slots of 45 degrees give 135, and half a slot adds 22.5.
    EXPECT_FLOAT_EQ(WheelLuckyManager::TargetAngle(8, 5, 3), 1800.0f + 135.0f + 22.5f);
    EXPECT_FLOAT_EQ(WheelLuckyManager::TargetAngle(8, 0, 0), 22.5f);
    // 360 is divided as whole degrees.
    EXPECT_FLOAT_EQ(WheelLuckyManager::TargetAngle(7, 1, 2), 360.0f + 102.0f + 25.5f);
}

class BrokenWheelAndBonus : public ::testing::Test {
protected:
    // Writes the JSON under the asset's own name, because the error text is expected to contain
    // the file name, then runs the matching loader. It expects the load to fail and returns the
    // error for the caller to search.
    std::string Load(const std::string& asset, const nlohmann::json& root) {
        const std::string path = dir.File(asset + ".json");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a loader opens it.
        std::ofstream(path) << root.dump(2);
        std::string error;
        bool ok = false;
        if (asset == "BonusData") {
            BonusData out;
            ok = BonusData::Load(path, out, error);
        } else {
            WheelLuckyData out;
            ok = WheelLuckyData::Load(path, out, error);
        }
        EXPECT_FALSE(ok);
        return error;
    }
    TempDir dir;
};

TEST_F(BrokenWheelAndBonus, BadWeightsAndUngrantableRewardsNameFileRowAndField) {
    using nlohmann::json;
    // The row builders fill in the remaining fields with a fixed icon, so a case only spells out
    // the id, quantity and weight it is about.
    auto bonusRow = [](int id, int quantity, int weight) {
        return json{
            {"BonusId", id}, {"quantity", quantity}, {"Icon", "Reward-Box"}, {"Percents", weight}};
    };
    auto slot = [](int id, int quantity, int weight) {
        return json{
            {"Id", id}, {"Quantity", quantity}, {"Percent", weight}, {"Icon", "Reward-Box"}};
    };
    struct Case {
        const char* asset;
        json root;
        std::vector<std::string> expected;
    };
    // Rows are counted from 0. A sum of 0 belongs to no single row and is reported at the last
    // one: row 1 of two bonus rows, row 2 of three wheel rows. A bad weight, id or quantity is
    // reported at its own row.
    const std::vector<Case> cases = {
        {"BonusData",
         {{"_BonusProperties", {bonusRow(1, 60, 0), bonusRow(2, 1, 0)}}},
         {"BonusData.json", "row 1", "field \"Percents\"", "add up to 0"}},
        {"BonusData",
         {{"_BonusProperties", {bonusRow(1, 60, 5), bonusRow(3, 5, -2)}}},
         {"BonusData.json", "row 1", "field \"Percents\"", "-2 is outside 0"}},
        {"BonusData",
         {{"_BonusProperties", {bonusRow(0, 1, 5)}}},
         {"BonusData.json", "row 0", "field \"BonusId\""}},
        {"BonusData",
         {{"_BonusProperties", {bonusRow(2, 65, 5)}}},
         {"BonusData.json", "row 0", "field \"quantity\""}},
        {"WheelLuckyData",
         {{"_WheelLuckyProperties", {slot(0, 60, 0), slot(1, 5, 0), slot(3, 1, 0)}}},
         {"WheelLuckyData.json", "row 2", "field \"Percent\"", "add up to 0"}},
        {"WheelLuckyData",
         {{"_WheelLuckyProperties", {slot(0, 60, 1), slot(1, 5, -1)}}},
         {"WheelLuckyData.json", "row 1", "field \"Percent\"", "-1 is outside 0"}},
        {"WheelLuckyData",
         {{"_WheelLuckyProperties", {slot(0, 60, 1), slot(1, 5, 1), slot(4, 100, 1)}}},
         {"WheelLuckyData.json", "row 2", "field \"Id\"", "Cash"}},
        {"WheelLuckyData",
         {{"_WheelLuckyProperties", json::array()}},
         {"WheelLuckyData.json", "no rows"}},
    };
    for (const Case& c : cases) {
        const std::string error = Load(c.asset, c.root);
        SCOPED_TRACE(c.root.dump());
        // The error is matched by fragments, in any order, so its wording may change as long as
        // file, row, field and reason remain.
        for (const std::string& part : c.expected) {
            EXPECT_NE(error.find(part), std::string::npos) << error << "\n  lacks: " << part;
        }
    }
}

}  // namespace
