// What else happened while away: wheel spins that came back, the bonus car that became
// ready and the coin multipliers that ran out, counted between leaving and coming back
// only, and the panel's lines for them.
#include <gtest/gtest.h>

#include <string>

#include "app/ApplicationLanguage.h"
#include "board/OfflineReport.h"
#include "board/UIOfflineManager.h"
#include "foundation/PlayerData.h"
#include "platform/DateTime.h"

namespace {

// Both ends of the absence are passed to the report as moments built from this one, so a case
// needs no running clock.
const DateTime kLeft = DateTime::FromFields(2026, 1, 1, 12, 0, 0);

std::string Before(double seconds) {
    return kLeft.AddSeconds(-seconds).ToText();
}

// The stored moments and counts a case starts from; everything else is "never".
struct Stored {
    // Years before kLeft, so a wait or period counted from here was over long before leaving. With
    // three spins in hand and zero lengths, the defaults report nothing, and a case sets only what
    // it is about.
    std::string spinMoment = "01/01/2000";
    int spins = 3;
    std::string bonusMoment = "01/01/2000";
    std::string x5Start = "01/01/2000";
    int x5Seconds = 0;
    std::string flightStart = "01/01/2000";
    int flightSeconds = 0;
};

class OfflineReportTest : public ::testing::Test {
protected:
    // The PlayerData fields are static and outlive a test, so they are reset on both sides of each
    // one.
    OfflineReportTest() { Put(Stored{}); }
    ~OfflineReportTest() override { Put(Stored{}); }

    // Writes all seven fields, so nothing of an earlier case remains. A later change to the struct
    // has no effect until it is put again.
    static void Put(const Stored& s) {
        PlayerData::_LastTimeSpinLucky = s.spinMoment;
        PlayerData::_LastNumberTurnSpin = s.spins;
        PlayerData::_LastTimeAppearBonusReward = s.bonusMoment;
        PlayerData::_LastTimeMultiRewardCoins = s.x5Start;
        PlayerData::TotalTimeMultiRewardCoins = s.x5Seconds;
        PlayerData::_LastTimeFlightMultiRewardCoins = s.flightStart;
        PlayerData::TotalTimeFlightMultiRewardCoins = s.flightSeconds;
    }
    static OfflineReport Away(double seconds) {
        // Only the two moments are passed; the spins, waits and periods come from PlayerData, so
        // Put has to run first.
        return OfflineReport::Of(kLeft, kLeft.AddSeconds(seconds));
    }
};

TEST_F(OfflineReportTest, WheelSpinsCountOnlyThoseThatCameBackWhileAway) {
    struct Case {
        const char* name;
        double spunBeforeLeaving;  // seconds
        int spinsLeft;
        double away;
        int refilled;
    };
    // A spin takes 600 s and the count stops at three. Spun 500 s before leaving and away for 200
    // s makes 700 s: one spin, back 100 s into the absence. In 7200 s twelve periods pass, but
    // with one spin left only two are missing. After 1800 s all three were back before leaving, so
    // none is news.
    const Case cases[] = {
        {"two periods of ten minutes", 0, 0, 1300, 2},
        {"a period begun before leaving", 500, 0, 200, 1},
        {"not yet a whole period", 500, 0, 50, 0},
        {"the wheel stops at three", 0, 1, 7200, 2},
        {"already full when leaving", 0, 3, 7200, 0},
        {"refilled before leaving", 1800, 0, 7200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stored s;
        s.spinMoment = Before(c.spunBeforeLeaving);
        s.spins = c.spinsLeft;
        Put(s);
        EXPECT_EQ(Away(c.away)._SpinsRefilled, c.refilled);
    }
}

TEST_F(OfflineReportTest, TheBonusCarIsNewsOnlyWhenItsWaitEndedWhileAway) {
    struct Case {
        const char* name;
        double takenBeforeLeaving;
        double away;
        bool ready;
    };
    // The cases fit a wait of 120 s: taken 60 s before leaving, it ends 60 s into the absence;
    // taken 200 s before, it ended 80 s too early to be news. A wait ending exactly at the return
    // counts.
    const Case cases[] = {
        {"wait ends while away", 60, 120, true},
        {"wait ends at the return", 0, 120, true},
        {"still waiting", 0, 60, false},
        {"was ready before leaving", 200, 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stored s;
        s.bonusMoment = Before(c.takenBeforeLeaving);
        Put(s);
        EXPECT_EQ(Away(c.away)._BonusCarReady, c.ready);
    }
}

TEST_F(OfflineReportTest, MultiplierPeriodsThatRanOutWhileAwayAreCountedEach) {
    Stored s;
    s.x5Start = Before(30);  // ends 90 s after leaving
    s.x5Seconds = 120;
    s.flightStart = Before(10);  // ends 290 s after leaving
    s.flightSeconds = 300;
    Put(s);
    // The same stored periods seen from three returns: 80 s is before both ends, 100 s lies
    // between 90 and 290, and 400 s is past both.
    EXPECT_EQ(Away(80)._MultipliersEnded, 0);
    EXPECT_EQ(Away(100)._MultipliersEnded, 1);
    EXPECT_EQ(Away(400)._MultipliersEnded, 2);

    // A period already over when the player left, or one with no length, is no news.
    s.x5Start = Before(500);
    s.flightSeconds = 0;
    Put(s);
    EXPECT_EQ(Away(400)._MultipliersEnded, 0);
}

TEST_F(OfflineReportTest, UnreadableMomentsAndAClockSetBackReportNothing) {
    Stored s;
    s.spinMoment = "not a moment";
    // An empty wheel and, below, a period with a real length: only the unreadable moments can keep
    // this report empty.
    s.spins = 0;
    s.bonusMoment = "31/31/2026";
    s.x5Start = "";
    s.x5Seconds = 120;
    Put(s);
    EXPECT_TRUE(Away(7200).IsEmpty());

    s = Stored{};
    s.spinMoment = Before(0);
    s.spins = 0;
    s.bonusMoment = Before(0);
    Put(s);
    EXPECT_TRUE(Away(-3600).IsEmpty());
    // The same stored values do give news after an hour forward, so the empty report above comes
    // from the return lying before the leaving.
    EXPECT_FALSE(Away(3600).IsEmpty());
}

TEST_F(OfflineReportTest, ThePanelWritesOneLineForEachThingThatHappened) {
    std::string error;
    ASSERT_TRUE(ApplicationLanguage::LoadResources(ApplicationLanguage::DefaultDataDir(), error))
        << error;
    ASSERT_TRUE(ApplicationLanguage::ChangeLanguage("en"));
    ApplicationLanguage::LoadLanguage();
    OfflineReport report;
    EXPECT_EQ(UIOfflineManager::AwayText(report), "");
    report._SpinsRefilled = 2;
    report._MultipliersEnded = 1;
    EXPECT_EQ(UIOfflineManager::AwayText(report),
              "Wheel spins back: 2\nCoin multipliers that ran out: 1");
    // Set last but written in the middle: the order of lines is the panel's own, and a line break
    // stands only between lines.
    report._BonusCarReady = true;
    EXPECT_EQ(UIOfflineManager::AwayText(report),
              "Wheel spins back: 2\nThe bonus car is ready\nCoin multipliers that ran out: 1");
}

}  // namespace
