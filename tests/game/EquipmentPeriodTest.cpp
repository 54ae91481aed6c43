// The timed multipliers: periods stored as start and length on the UTC clock, so they run
// on while the game is closed, survive restarts, and never outlast their length.
#include "EquipmentFixture.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ApplicationManager.h"
#include "meta/EquipmentGrants.h"

namespace {

// Drives the timed earning multipliers with a clock that the test moves, first as pure
// EquipmentPeriod arithmetic, then as whole periods in a running game. A grant puts the start, as
// text, and the length in seconds into PlayerData and the store; the extra multiplier sits in
// Contains, and Pays100 shows what a payment of 100 becomes. Run lets time pass with the game
// open, while resetting the session and then advancing the clock lets it pass with the game
// closed. The fixture tests call Open before anything else.
class EquipmentPeriodTest : public EquipmentTest {};

TEST(EquipmentPeriodMath, TimeLeftStaysWithinTheLengthAndGrantsWithinTheCap) {
    const DateTime start = DateTime::FromFields(2024, 3, 7, 18, 0, 0);
    const std::string text = start.ToText();
    EXPECT_DOUBLE_EQ(EquipmentPeriod::SecondsLeft(text, 60, start.AddSeconds(20)), 40.0);
    // One second past the end the plain difference would be -1, so the result is clamped at 0.
    EXPECT_DOUBLE_EQ(EquipmentPeriod::SecondsLeft(text, 60, start.AddSeconds(61)), 0.0);
    // A clock set back an hour: never more than the length.
    EXPECT_DOUBLE_EQ(EquipmentPeriod::SecondsLeft(text, 60, start.AddSeconds(-3600)), 60.0);
    // A start that still lies in the future is the sign of a clock set back.
    EXPECT_TRUE(EquipmentPeriod::IsAhead(text, start.AddSeconds(-1)));
    // Unreadable text and a negative length both count as a period with nothing left.
    EXPECT_DOUBLE_EQ(EquipmentPeriod::SecondsLeft("not a moment", 60, start), 0.0);
    EXPECT_DOUBLE_EQ(EquipmentPeriod::SecondsLeft(text, -5, start), 0.0);

    struct Case {
        int total;
        int time;
        int expected;
    };
    // Sums stay within 0 and 120: 60 + 90 = 150 becomes 120, and 100 - 150 becomes 0. The two rows
    // near the int limits would overflow if the sum were taken in plain int.
    const Case cases[] = {{0, 60, 60},          {60, 90, 120},        {100, -150, 0},
                          {2147483647, 5, 120}, {-2147483647, -5, 0}, {30, 0, 30}};
    for (const Case& c : cases) {
        EXPECT_EQ(EquipmentPeriod::AddTime(c.total, c.time), c.expected)
            << c.total << "+" << c.time;
    }
}

TEST_F(EquipmentPeriodTest, AGrantOfSixtyThenNinetyEndsTwoMinutesAfterTheFirst) {
    Open();
    const DateTime first = clock.UtcNow();
    Actions().SetMultiRewardCoins(60);
    // Contains holds only the extra part: 1 + 4 = 5, hence 500 for 100 and "x5.00" on the icon.
    EXPECT_EQ(Contains::MultiRewardCoins, 4.0f);
    EXPECT_NEAR(Pays100(), 500.0, 1e-4);
    EXPECT_TRUE(IconShown(AbilityId::MultiRewardCoins));
    EXPECT_EQ(IconText(AbilityId::MultiRewardCoins), "x5.00");
    EXPECT_EQ(PlayerData::_LastTimeMultiRewardCoins, first.ToText());

    Run(30.0);
    ApplicationManager::Instance()->AddMultiRewardCoins(90);
    // 60 + 90 is capped at 120 and the start is kept, so after 30 seconds 90 are left, not 120.
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 120);
    EXPECT_EQ(PlayerData::_LastTimeMultiRewardCoins, first.ToText());
    EXPECT_NEAR(X5SecondsLeft(), 90.0, 0.1);

    // 30 + 89 = 119 seconds since the start, one short of the end.
    Run(89.0);
    EXPECT_TRUE(IconShown(AbilityId::MultiRewardCoins));
    EXPECT_NEAR(Pays100(), 500.0, 1e-4);
    // The check a second after the end clears it.
    Run(3.0);
    EXPECT_FALSE(IconShown(AbilityId::MultiRewardCoins));
    EXPECT_EQ(Contains::MultiRewardCoins, 0.0f);
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 0);
    EXPECT_EQ(store.GetInt("PlayerTotalTimeMultiRewardCoins", -1), 0);
    EXPECT_DOUBLE_EQ(Pays100(), 100.0);
}

TEST_F(EquipmentPeriodTest, ARestartInsideThePeriodKeepsItRunningWithItsMultiplier) {
    Open();
    Actions().SetMultiRewardCoins(60);
    Run(20.0);
    RestartGame();
    EXPECT_EQ(Contains::MultiRewardCoins, 4.0f);
    EXPECT_NEAR(Pays100(), 500.0, 1e-4);
    EXPECT_TRUE(IconShown(AbilityId::MultiRewardCoins));
    // 40 and not 60: the restart continues from the stored start instead of renewing it.
    EXPECT_NEAR(X5SecondsLeft(), 40.0, 0.1);
    Run(42.0);
    EXPECT_FALSE(IconShown(AbilityId::MultiRewardCoins));
    EXPECT_DOUBLE_EQ(Pays100(), 100.0);
}

TEST_F(EquipmentPeriodTest, APeriodThatEndedWhileTheGameWasClosedIsClearedAtStart) {
    Open();
    Actions().SetMultiRewardCoins(60);
    session.reset();
    clock.Advance(3600.0);
    RestartGame();
    EXPECT_FALSE(IconShown(AbilityId::MultiRewardCoins));
    EXPECT_EQ(Contains::MultiRewardCoins, 0.0f);
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 0);
    // The fallback of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(store.GetInt("PlayerTotalTimeMultiRewardCoins", -1), 0);
    // A grant now starts a fresh period rather than adding to the spent one.
    Actions().SetMultiRewardCoins(30);
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 30);
    EXPECT_NEAR(X5SecondsLeft(), 30.0, 0.1);
}

TEST_F(EquipmentPeriodTest, AClockSetBackNeverLengthensAPeriodBeyondItsLength) {
    Open();
    Actions().SetMultiRewardCoins(60);
    Run(10.0);
    session.reset();
    clock.Advance(-86400.0);  // a day back
    RestartGame();
    EXPECT_TRUE(IconShown(AbilityId::MultiRewardCoins));
    EXPECT_LE(X5SecondsLeft(), 60.0);
    // The stored start is now almost a day ahead, yet the period must run out after its own 60
    // seconds, not after that day.
    Run(62.0);
    EXPECT_FALSE(IconShown(AbilityId::MultiRewardCoins));
    EXPECT_EQ(Contains::MultiRewardCoins, 0.0f);
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 0);
}

TEST_F(EquipmentPeriodTest, TheGrantStoresItsStartAndLengthTogether) {
    Open();
    Run(1.0);
    // The length is refused: the start written just before it must not stay behind.
    store.FailWritesTo("PlayerTotalTimeMultiRewardCoins");
    Actions().SetMultiRewardCoins(60);
    store.FailWritesTo("");
    EXPECT_EQ(store.GetInt("PlayerTotalTimeMultiRewardCoins", 0), 0);
    // The expected date is also the fallback, so an absent key passes as well as one holding that
    // date.
    EXPECT_EQ(store.GetString("PlayerMultiRewardCoins", "01/01/2000"), "01/01/2000");
}

TEST_F(EquipmentPeriodTest, AFlightPeriodDoublesTheEarningsAndEndsOnItsOwn) {
    Open();
    EquipmentGrants::GrantFlight(45);
    EXPECT_EQ(Contains::FlightMultiRewardCoins, 1.0f);
    EXPECT_NEAR(Pays100(), 200.0, 1e-4);
    EXPECT_TRUE(IconShown(AbilityId::FlightMultiRewardCoins));
    EXPECT_EQ(IconText(AbilityId::FlightMultiRewardCoins), "x2.00");
    // The bonuses are added, not multiplied; 5 × 2 would pay 1000.
    Actions().SetMultiRewardCoins(10);
    EXPECT_NEAR(Pays100(), 600.0, 1e-4);  // × (1 + 4 + 1)
    Run(12.0);
    EXPECT_NEAR(Pays100(), 200.0, 1e-4);
    // The flight was won in another scene: the board picks it up as it starts.
    RestartGame();
    EXPECT_NEAR(Pays100(), 200.0, 1e-4);
    // 12 + 35 = 47 seconds since the flight was granted, past its 45.
    Run(35.0);
    EXPECT_FALSE(IconShown(AbilityId::FlightMultiRewardCoins));
    EXPECT_EQ(PlayerData::TotalTimeFlightMultiRewardCoins, 0);
    EXPECT_DOUBLE_EQ(Pays100(), 100.0);
}

TEST_F(EquipmentPeriodTest, EventsWithoutAKeyAreIgnored) {
    Open();
    // Writing the fields directly stores a period without a grant, so the icon depends on the
    // events posted below.
    PlayerData::TotalTimeMultiRewardCoins = 60;
    PlayerData::_LastTimeMultiRewardCoins = clock.UtcNow().ToText();
    ActionEventDispatcher::Instance()->PostEvent(ActionEnums::ActionID::RefreshUIEquipments);
    ActionEventDispatcher::Instance()->PostEvent(ActionEnums::ActionID::RefreshUIEquipments,
                                                 std::string());
    EXPECT_FALSE(IconShown(AbilityId::MultiRewardCoins));
    ActionEventDispatcher::Instance()->PostEvent(ActionEnums::ActionID::RefreshUIEquipments,
                                                 std::string("multi_reward_coins"));
    EXPECT_TRUE(IconShown(AbilityId::MultiRewardCoins));
}

}  // namespace
