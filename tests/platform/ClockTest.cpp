/*
 * Checks two clocks that share the same calls: one that moves only when told to and one that
 * follows the system time plus an offset. The manual clock can be compared exactly, through its
 * text and its milliseconds. The system clock keeps running during the test, so it is compared
 * with a fresh reading and a few seconds of slack.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "platform/SystemClock.h"
#include "platform/headless/ManualClock.h"

namespace {

TEST(ManualClockTest, StandsStillUntilMoved) {
    ManualClock clock(DateTime::FromFields(2024, 3, 7, 18, 5, 9));
    EXPECT_EQ(clock.UtcNow().ToText(), "03/07/2024 18:05:09");
    clock.Advance(90.5);
    // 90.5 s after 18:05:09 is 18:06:39.5; the text drops the half second and does not round up to
    // 40.
    EXPECT_EQ(clock.UtcNow().ToText(), "03/07/2024 18:06:39");
    clock.Advance(-3600.0);
    EXPECT_EQ(clock.UtcNow().ToText(), "03/07/2024 17:06:39");
    clock.Set(DateTime::FromFields(2000, 1, 1));
    EXPECT_EQ(clock.UtcNow().ToText(), "01/01/2000 00:00:00");
}

TEST(ManualClockTest, FramesOfASixtiethAddUpWithoutDrift) {
    // One hour of 60 fps frames must be one hour, not an hour plus rounding per frame.
    ManualClock clock(DateTime::FromFields(2024, 1, 1));
    // That is 216000 steps of 16.67 ms. Rounding each to 17 ms would end 72 s late, so fractions
    // must be carried between calls.
    for (int frame = 0; frame < 60 * 3600; ++frame) {
        clock.Advance(1.0 / 60.0);
    }
    EXPECT_EQ(clock.UtcNow().ToText(), "01/01/2024 01:00:00");
    EXPECT_EQ(clock.UtcNow().UnixMilliseconds(),
              DateTime::FromFields(2024, 1, 1, 1).UnixMilliseconds());
}

TEST(ManualClockTest, NonFiniteStepsAreIgnored) {
    ManualClock clock(DateTime::FromFields(2024, 1, 1));
    // A NaN or infinity added to the running time would spoil all later readings.
    clock.Advance(std::nan(""));
    clock.Advance(INFINITY);
    EXPECT_EQ(clock.UtcNow().ToText(), "01/01/2024 00:00:00");
}

DateTime WallNow() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return DateTime::FromUnixMilliseconds(ms);
}

TEST(SystemClockTest, FollowsTheWallClockPlusItsOffset) {
    SystemClock clock;
    EXPECT_LT(std::fabs(clock.UtcNow().SecondsSince(WallNow())), 5.0);
    clock.Advance(3600.0);
    EXPECT_NEAR(clock.UtcNow().SecondsSince(WallNow()), 3600.0, 5.0);

    const DateTime target = DateTime::FromFields(2030, 6, 1, 12);
    // Set replaces the offset of an hour left by the Advance above; it does not add to it.
    clock.Set(target);
    EXPECT_NEAR(clock.UtcNow().SecondsSince(target), 0.0, 5.0);
    clock.Advance(-60.0);
    EXPECT_NEAR(clock.UtcNow().SecondsSince(target), -60.0, 5.0);
}

}  // namespace
