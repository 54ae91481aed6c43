// The racing start screen's daily reward on the UTC clock: due when nothing is stored,
// six hours after a grant, never further away than one interval whatever the clock did,
// and granted in multiples of five.
#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "racing/DailyRewardController.h"

namespace {

class DailyRewardTest : public FoundationTest {
protected:
    DailyRewardController& daily() { return DailyRewardController::Ensure(*engine); }
};

TEST_F(DailyRewardTest, DueAtFirstThenSixHoursAfterEachGrant) {
    EXPECT_TRUE(daily().CanRewardNow());
    daily().ResetNextRewardTime();
    EXPECT_FALSE(daily().CanRewardNow());
    EXPECT_DOUBLE_EQ(daily().TimeUntilReward(), 6 * 3600.0);

    clock.Advance(6 * 3600.0 - 1.0);
    EXPECT_FALSE(daily().CanRewardNow());
    EXPECT_EQ(DailyRewardController::WaitText(daily().TimeUntilReward()), "00:00:01");
    clock.Advance(1.0);
    EXPECT_TRUE(daily().CanRewardNow());
}

TEST_F(DailyRewardTest, StoredAsTheBinaryDateFormAndReadBack) {
    daily().ResetNextRewardTime();
    const std::string stored = Stored(DailyRewardController::NextRewardTimeKey);
    // 7 March 2024 18:05:09 + 6 h as UTC ticks with the UTC kind bit.
    EXPECT_EQ(stored, std::to_string(638454531090000000LL | 0x4000000000000000LL));
    DateTime back;
    ASSERT_TRUE(DailyRewardController::FromBinaryText(stored, back));
    EXPECT_EQ(back, clock.UtcNow().AddSeconds(6 * 3600.0));
}

TEST_F(DailyRewardTest, AClockSetBackNeverWithholdsTheRewardLongerThanOneInterval) {
    daily().ResetNextRewardTime();
    clock.Advance(-30 * 24 * 3600.0);  // the player winds the clock a month back
    EXPECT_DOUBLE_EQ(daily().TimeUntilReward(), 6 * 3600.0);
    clock.Advance(6 * 3600.0);
    EXPECT_TRUE(daily().CanRewardNow());
}

TEST_F(DailyRewardTest, AValueThatDoesNotReadCountsAsNothingStored) {
    for (const char* damaged : {"", "soon", "12abc", "-1", "99999999999999999999"}) {
        store.SetString(DailyRewardController::NextRewardTimeKey, damaged);
        EXPECT_TRUE(daily().CanRewardNow()) << damaged;
    }
}

TEST_F(DailyRewardTest, DisabledNeverDue) {
    daily().disable = true;
    EXPECT_FALSE(daily().CanRewardNow());
}

TEST_F(DailyRewardTest, RewardsAreRoundedDownToMultiplesOfFive) {
    struct Case {
        int value;
        int granted;
    };
    for (Case c : {Case{37, 35}, Case{20, 20}, Case{49, 45}, Case{50, 50}, Case{4, 0}}) {
        daily().minRewardValue = c.value;
        daily().maxRewardValue = c.value;
        EXPECT_EQ(daily().GetRandomReward(), c.granted) << c.value;
    }
    daily().minRewardValue = 20;
    daily().maxRewardValue = 50;
    for (int i = 0; i < 200; ++i) {
        const int r = daily().GetRandomReward();
        EXPECT_EQ(r % 5, 0);
        EXPECT_GE(r, 20);
        EXPECT_LE(r, 50);
    }
}

}  // namespace
