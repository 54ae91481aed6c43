// The swing flight's designer values: the shipped row is the one the game flies with
// before any table is loaded, and a broken row is refused with file, row and field named.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../platform/TempDir.h"
#include "foundation/SwingData.h"

namespace {

// The path comes from a build definition, so the tests find the shipped file from whatever
// directory they are started in.
const std::string kShipped = std::string(LAPYARD_SOURCE_DIR) + "/data/SwingData.json";

TEST(SwingData, TheShippedRowIsTheDefaultFlight) {
    // Scenes built without loaded tables (tests, tools) must fly exactly as the game does.
    SwingData loaded;
    // A value the shipped row cannot hold. Without it, a Load that reported success but wrote
    // nothing would leave the defaults in place and pass the comparisons below.
    loaded.speed = -1.0f;
    std::string error;
    ASSERT_TRUE(SwingData::Load(kShipped, loaded, error)) << error;
    const SwingData defaults;
    // Fields are compared one by one and exactly, so a new field is covered only once it gets its
    // own line here.
    EXPECT_EQ(loaded.maxSwingDistance, defaults.maxSwingDistance);
    EXPECT_EQ(loaded.shipRotationSpeed, defaults.shipRotationSpeed);
    EXPECT_EQ(loaded.speed, defaults.speed);
    EXPECT_EQ(loaded.topSpeed, defaults.topSpeed);
    EXPECT_EQ(loaded.accel, defaults.accel);
    EXPECT_EQ(loaded.maxQueueSize, defaults.maxQueueSize);
    EXPECT_EQ(loaded.anchorPathCirclesCount, defaults.anchorPathCirclesCount);
    EXPECT_EQ(loaded.degreesPerSecond, defaults.degreesPerSecond);
    EXPECT_EQ(loaded.levelHeight, defaults.levelHeight);
    EXPECT_EQ(loaded.lookPrices, defaults.lookPrices);
    EXPECT_EQ(loaded.rotationSpeedMulti, defaults.rotationSpeedMulti);
}

struct BrokenCase {
    const char* name;
    const char* field;  // set to `value`; "-" removes the second row instead
    nlohmann::json value;
    const char* message;  // part of the error
};

class SwingDataBroken : public ::testing::TestWithParam<BrokenCase> {};

// Every case starts from the valid shipped row and changes one thing, so the refusal can only come
// from that change.
TEST_P(SwingDataBroken, IsRefusedAndLeavesTheValuesAlone) {
    const BrokenCase& c = GetParam();
    nlohmann::json root = nlohmann::json::parse(std::ifstream(kShipped));
    // The marker stands for a structural change: a copy of the valid first row is appended, so the
    // number of rows is the only thing wrong. The case's value is not used then.
    if (std::string(c.field) == "+row") {
        root["_SwingProperties"].push_back(root["_SwingProperties"][0]);
    } else {
        root["_SwingProperties"][0][c.field] = c.value;
    }
    TempDir dir;
    // The temporary stream is closed at the end of this statement, so the file is fully written
    // before Load opens it.
    std::ofstream(dir.File("SwingData.json")) << root.dump(2);

    SwingData out;
    // A marker that must survive. Load may not hand over values until the whole row has passed,
    // even when the broken field is a different one.
    out.topSpeed = 99.0f;
    std::string error;
    EXPECT_FALSE(SwingData::Load(dir.File("SwingData.json"), out, error));
    EXPECT_NE(error.find("SwingData.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(out.topSpeed, 99.0f);
}

// Indices in the messages count from zero: the stopped rope's 0.0 is the fifth number, hence
// rotationSpeedMulti[4]. The case names become part of the test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, SwingDataBroken,
    ::testing::Values(
        BrokenCase{"SecondRow", "+row", nullptr, "exactly one row"},
        BrokenCase{"TopSpeedBelowStart", "topSpeed", 3.0, "topSpeed"},
        BrokenCase{"NoHistory", "maxQueueSize", 1, "maxQueueSize"},
        BrokenCase{"FirstLookNotFree", "lookPrices", {5, 20, 40, 60, 90, 120}, "lookPrices[0]"},
        BrokenCase{"FiveLooks", "lookPrices", {0, 20, 40, 60, 90}, "needs 6 numbers"},
        BrokenCase{"NegativePrice", "lookPrices", {0, -20, 40, 60, 90, 120}, "lookPrices[1]"},
        BrokenCase{"StoppedRope",
                   "rotationSpeedMulti",
                   {3.0, 3.0, 2.2, 1.5, 0.0, 1.05, 0.95, 0.85, 0.75, 0.65, 0.55},
                   "rotationSpeedMulti[4]"},
        BrokenCase{"SpeedAsText", "speed", "fast", "speed"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
