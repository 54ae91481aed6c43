// Pausing the app or losing focus on the board keeps every coin, fractions included.
#include "EconomyFixture.h"
#include "board/BoardAppEvents.h"

namespace {

class EconomyAppEventsTest : public EconomyTest {};

TEST_F(EconomyAppEventsTest, APauseOrAFocusLossLosesNoCoin) {
    struct Case {
        const char* name;
        bool pause;
    };
    for (const Case& c : {Case{"pause", true}, Case{"focus loss", false}}) {
        SCOPED_TRACE(c.name);
        StartEngine(false);
        SetCoins(10.25, 0);
        // Laps pay fractions: the whole part does not change, so nothing is written yet.
        Earning().SetCoins(0.5, 0);
        Earning().SetCoins(0.125, 0);
        ASSERT_DOUBLE_EQ(PlayerData::Coins, 10.875);
        if (c.pause) {
            engine->SendApplicationPause(true);
        } else {
            engine->SendApplicationFocus(false);
        }
        // The app is killed in the background; the next start reads the save.
        StopEngine();
        PlayerData::Load();
        EXPECT_NEAR(PlayerData::Coins, 10.875, 1e-9);
        EXPECT_EQ(PlayerData::CoinUnit, 0);
    }
}

TEST_F(EconomyAppEventsTest, ResumingAsksForTheBannerAndRegainingFocusDoesNothing) {
    StartEngine(false);
    SetCoins(3.5, 0);
    Earning().SetCoins(0.25, 0);
    engine->SendApplicationFocus(true);
    PlayerData::Load();
    EXPECT_NEAR(PlayerData::Coins, 3.5, 1e-9);  // nothing written

    engine->SendApplicationPause(false);
    // The board scene of this test has no banner service: the request is logged.
    EXPECT_NE(log.Find(LogLevel::Error, {"[Ad Manager] Ad Manager Is Null!"}), "");
}

}  // namespace
