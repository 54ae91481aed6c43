// The race's numbers: the level tuning, the developers' level override kept within bounds,
// its strict parse, and the crash zoom's end.
#include <gtest/gtest.h>

#include "racing/CameraController.h"
#include "racing/RacingTuning.h"

namespace {

// Checks the numbers a race is built from, mostly as tables of inputs and expected results. One
// table covers the tuning derived from two levels, a second lays the developers' override over
// such a tuning, and a third covers the text parser that supplies an override level. A last test
// checks where the camera's zoom ends. Each table row runs as its own test, with the inputs in the
// failure trace where the row has several.
struct TuningCase {
    int L;
    int U;
    float speed;
    float ramp;
    float trafficChance;
    int length;
    float trafficMin;
    float trafficMax;
    float turnTime;
};

class RacingTuningTable : public ::testing::TestWithParam<TuningCase> {};

TEST_P(RacingTuningTable, FollowsTheLevelFormulas) {
    const TuningCase c = GetParam();
    // The rows below fit these formulas: speed 5U + 40 up to 300, ramp 300 + 10U / L, traffic
    // chance 0.2 - 0.01U but at least 0.02, length 1000 + 150L, and traffic between 0.5 and 0.8 of
    // the speed. For L = 7 and U = 2 that gives speed 50, length 2050 and traffic from 25 to 40.
    const RacingTuning t = RacingTuning::ForLevel(c.L, c.U);
    SCOPED_TRACE("L=" + std::to_string(c.L) + " U=" + std::to_string(c.U));
    EXPECT_FLOAT_EQ(t.speed, c.speed);
    EXPECT_FLOAT_EQ(t.ramp, c.ramp);
    EXPECT_FLOAT_EQ(t.trafficChance, c.trafficChance);
    EXPECT_EQ(t.length, c.length);
    EXPECT_FLOAT_EQ(t.trafficSpeedMin, c.trafficMin);
    EXPECT_FLOAT_EQ(t.trafficSpeedMax, c.trafficMax);
    EXPECT_FLOAT_EQ(t.turnTime, c.turnTime);
    // The minimum must stay strictly below the maximum, even at the speed cap, so that the range
    // has some width.
    EXPECT_LT(t.trafficSpeedMin, t.trafficSpeedMax);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RacingTuningTable,
    ::testing::Values(TuningCase{1, 1, 45.0f, 310.0f, 0.19f, 1150, 22.5f, 36.0f, 0.2f},
                      // L div U = 3: two steps of 0.05 above the shortest turn.
                      TuningCase{7, 2, 50.0f, 302.857142857f, 0.18f, 2050, 25.0f, 40.0f, 0.3f},
                      // 5U + 40 = 340 is capped; the traffic chance bottoms out.
                      TuningCase{1, 60, 300.0f, 900.0f, 0.02f, 1150, 150.0f, 240.0f, 0.2f},
                      // L div U = 20 would give 1.15 s: kept at the longest turn.
                      TuningCase{20, 1, 45.0f, 300.5f, 0.19f, 4000, 22.5f, 36.0f, 0.4f},
                      TuningCase{1, 40, 240.0f, 700.0f, 0.02f, 1150, 120.0f, 192.0f, 0.2f},
                      // Stored levels below 1 count as 1 (a damaged save must not divide by zero).
                      TuningCase{0, 0, 45.0f, 310.0f, 0.19f, 1150, 22.5f, 36.0f, 0.2f},
                      TuningCase{-3, 1, 45.0f, 310.0f, 0.19f, 1150, 22.5f, 36.0f, 0.2f}));

struct OverrideCase {
    int L;
    int C;
    float speed;
    int length;
    float turnTime;
};

class RacingOverrideTable : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(RacingOverrideTable, KeepsTheFinishAheadAndTheTurnWithinBounds) {
    const OverrideCase c = GetParam();
    const RacingTuning base = RacingTuning::ForLevel(c.L, 1);
    // The rows fit speed 40 + 10C with C held to 1 through 100, and length 30 times the speed: C =
    // 2 gives 60 and 1800. The turn time fits 0.2 * L / C held between 0.2 and 0.4, so L = 3 and C
    // = 2 give 0.3.
    const RacingTuning t = RacingTuning::WithOverride(base, c.L, c.C, 30);
    SCOPED_TRACE("L=" + std::to_string(c.L) + " C=" + std::to_string(c.C));
    EXPECT_FLOAT_EQ(t.speed, c.speed);
    EXPECT_EQ(t.length, c.length);
    EXPECT_FLOAT_EQ(t.turnTime, c.turnTime);
    EXPECT_GT(t.length, 0);
    // The override leaves the traffic alone.
    EXPECT_FLOAT_EQ(t.trafficChance, base.trafficChance);
    EXPECT_FLOAT_EQ(t.trafficSpeedMin, base.trafficSpeedMin);
}

INSTANTIATE_TEST_SUITE_P(Overrides, RacingOverrideTable,
                         ::testing::Values(OverrideCase{1, 1, 50.0f, 1500, 0.2f},
                                           OverrideCase{3, 2, 60.0f, 1800, 0.3f},
                                           OverrideCase{10, 1, 50.0f, 1500, 0.4f},
                                           // 0 and below are the lowest level, not a
                                           // division by zero or a finish behind the start.
                                           OverrideCase{1, 0, 50.0f, 1500, 0.2f},
                                           OverrideCase{2, -7, 50.0f, 1500, 0.4f},
                                           OverrideCase{1, 100000, 1040.0f, 31200, 0.2f}));

struct ParseCase {
    const char* text;
    bool accepted;
    int level;
};

class RacingOverrideParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RacingOverrideParse, TakesWholeNumbersOnlyAndClampsThem) {
    const ParseCase c = GetParam();
    // 42 is a marker: rejected text must leave the caller's level as it was, so the marker has to
    // survive.
    int level = 42;
    EXPECT_EQ(RacingTuning::ParseOverrideLevel(c.text, level), c.accepted) << '"' << c.text << '"';
    EXPECT_EQ(level, c.level) << '"' << c.text << '"';
}

// A number that parses but is out of range is accepted and clamped, as 0 becomes 1 and 100000
// becomes the maximum. A number too large to read is rejected instead, as is text with spaces,
// fractions or trailing letters.
INSTANTIATE_TEST_SUITE_P(
    Texts, RacingOverrideParse,
    ::testing::Values(ParseCase{"7", true, 7}, ParseCase{"+12", true, 12}, ParseCase{"0", true, 1},
                      ParseCase{"-5", true, 1}, ParseCase{"99999999999999999999", false, 42},
                      ParseCase{"100000", true, RacingTuning::MaxOverrideLevel},
                      ParseCase{"", false, 42}, ParseCase{"abc", false, 42},
                      ParseCase{"12abc", false, 42}, ParseCase{" 3", false, 42},
                      ParseCase{"3 ", false, 42}, ParseCase{"2.5", false, 42},
                      ParseCase{"+", false, 42}, ParseCase{"+-4", false, 42}));

TEST(RacingCameraZoom, StopsAtTheFirstFieldOfViewNotAboveTheGoal) {
    EXPECT_FLOAT_EQ(CameraController::ZoomedFov(60.0f, 40.0f), 40.0f);
    // The results fit steps of 2 degrees: from 61 the zoom reaches 41, still above the goal, so it
    // takes one more step and ends at 39 instead of being clamped to 40.
    EXPECT_FLOAT_EQ(CameraController::ZoomedFov(61.0f, 40.0f), 39.0f);
    // Starting on the goal takes no step at all.
    EXPECT_FLOAT_EQ(CameraController::ZoomedFov(40.0f, 40.0f), 40.0f);
}

}  // namespace
