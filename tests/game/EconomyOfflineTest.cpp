// The offline profit: the table's lookups, the amount offered for an absence, the cases
// that offer nothing, and collecting it (with and without the doubling advertisement)
// exactly once.
#include <cmath>

#include "EconomyFixture.h"
#include "board/EconomyDump.h"
#include "engine/ui/UIText.h"
#include "foundation/NumberText.h"

namespace {

double Total(double value, int unit) {
    return value * std::pow(1000.0, unit);
}

double Coins() {
    return Total(PlayerData::Coins, PlayerData::CoinUnit);
}

class EconomyOfflineTest : public EconomyTest {
protected:
    // Opens the board after an absence with one running car of `profit` a second.
    void OpenAfter(double secondsAway, float profit, int unit = 0) {
        StartEngine();
        Earning().RegisterData(Car(4, profit, unit));
        // Stored moments keep whole seconds: start the absence on one.
        clock.Set(DateTime::FromUnixSeconds(
            static_cast<std::int64_t>(std::ceil(clock.UtcNow().UnixSeconds()))));
        AwayFor(secondsAway);
        OfflineManager::LoadRevenueOffline();
    }
    // Seconds from the stored moment to now.
    double SecondsSinceStoredMoment() {
        DateTime moment;
        EXPECT_TRUE(DateTime::TryParse(PlayerData::_LastTimeOnline, moment));
        return clock.UtcNow().SecondsSince(moment);
    }
    bool PanelShown() { return Offline()._UiOfflineManager->IsShown(); }
    double Offered() { return Total(Offline()._RevenueOffline, Offline()._RevenueUnit); }
};

TEST(EconomyOfflineTable, LookupsFollowTheRows) {
    const OfflineData table = EconomyTest::ExampleTable();
    struct Case {
        double seconds;
        double capped;
        int hours;
        float percent;
    };
    const Case cases[] = {
        {1800.0, 1800.0, 0, 1.0f},    {3600.0, 3600.0, 1, 1.0f},   {7200.0, 7200.0, 2, 0.5f},
        {10740.0, 10740.0, 2, 0.5f},  {14400.0, 14400.0, 4, 0.5f}, {18000.0, 18000.0, 5, 0.25f},
        {36000.0, 28800.0, 8, 0.25f}, {-60.0, -60.0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_DOUBLE_EQ(table.GetMaxSeconds(c.seconds), c.capped);
        EXPECT_FLOAT_EQ(table.GetPercentProfit(c.hours), c.percent);
    }
    // Past the last row the last qualifying row pays; an empty table pays nothing.
    EXPECT_FLOAT_EQ(table.GetPercentProfit(30), 0.25f);
    EXPECT_DOUBLE_EQ(OfflineData{}.GetMaxSeconds(5000.0), 0.0);
}

TEST_F(EconomyOfflineTest, TheOfferIsTheProfitOfTheCappedAbsenceAtItsRowsPercent) {
    struct Case {
        const char* name;
        double away;
        double paidSeconds;
        double percent;
    };
    const Case cases[] = {
        {"half an hour", 1800.0, 1800.0, 1.0},
        {"2 h 59 min pays at the 1-4 h row", 10740.0, 10740.0, 0.5},
        {"10 h is capped at 8 h", 36000.0, 28800.0, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenAfter(c.away, 10.0f);
        const double expected = 10.0 * c.paidSeconds * c.percent;
        EXPECT_NEAR(Offered(), expected, expected * 1e-9);
        EXPECT_TRUE(PanelShown());
        EXPECT_TRUE(Offline().IsOpen());
        // The amount is shown as a whole number with its unit.
        ApplicationManager* app = ApplicationManager::Instance();
        EXPECT_EQ(Offline()._UiOfflineManager->_TextRevenue->text,
                  app->AppendFromUnit(Offline()._RevenueOffline, Offline()._RevenueUnit, false));
        EXPECT_TRUE(Offline()._UiOfflineManager->_IsWatchAds);
    }
}

TEST_F(EconomyOfflineTest, TheOfferUsesTheRealProfitWithItsMultipliersAndBigUnits) {
    Contains::MultiRewardCoins = 1.0f;  // × (1 + 1)
    OpenAfter(1800.0, 2.5f, 2);         // 2.5 million a second
    const double expected = 2.5e6 * 2.0 * 1800.0;
    EXPECT_NEAR(Offered(), expected, expected * 1e-9);
    EXPECT_EQ(Offline()._RevenueUnit, 3);  // carried into normal form
}

TEST_F(EconomyOfflineTest, NothingIsOfferedWhenThereIsNothingToPayAndTheMomentIsRenewed) {
    struct Case {
        const char* name;
        double away;
        float profit;
        const char* moment;  // stored text instead of `away` when set
        bool emptyTable;
    };
    const Case cases[] = {
        {"clock set back", -3600.0, 10.0f, nullptr, false},
        {"profit below one coin", 3600.0, 0.5f, nullptr, false},
        {"no car running", 3600.0, 0.0f, nullptr, false},
        {"damaged moment", 3600.0, 10.0f, "not a moment", false},
        {"empty table", 3600.0, 10.0f, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table = c.emptyTable ? OfflineData{} : ExampleTable();
        SetCoins(5.0, 0);
        AwayFor(c.away);
        if (c.moment) {
            PlayerData::_LastTimeOnline = c.moment;
            PlayerData::SaveLastTimeOnline();
        }
        StartEngine();
        if (c.profit > 0.0f) {
            Earning().RegisterData(Car(4, c.profit, 0));
        }
        OfflineManager::LoadRevenueOffline();
        EXPECT_FALSE(Offline().IsOpen());
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(Offered(), 0.0);
        EXPECT_EQ(Coins(), 5.0);
        EXPECT_EQ(store.GetString("PlayerTimeOnline", ""), clock.UtcNow().ToText());
    }
}

TEST_F(EconomyOfflineTest, ASecondStartStepDoesNotOfferTheSameAbsenceAgain) {
    OpenAfter(1800.0, 10.0f);
    const double first = Offered();
    Offline().EnableOfflineProfit(Earning().ProfitPerSec(), Earning().ProfitUnit());
    OfflineManager::LoadRevenueOffline();
    EXPECT_EQ(Offered(), first);
}

TEST_F(EconomyOfflineTest, CollectingCreditsTheOfferOnceAndRenewsTheMoment) {
    SetCoins(100.0, 0);
    OpenAfter(1800.0, 10.0f);
    const double offered = Offered();
    Run(30.0);  // the panel waits; the offer does not grow
    ASSERT_EQ(Press("OfflineManager.DisableOfflineManager"), PressResult::Pressed);
    EXPECT_FALSE(PanelShown());
    EXPECT_NEAR(Coins(), 100.0 + offered, 1e-6);
    EXPECT_EQ(store.GetString("PlayerTimeOnline", ""), PlayerData::_LastTimeOnline);
    EXPECT_LT(SecondsSinceStoredMoment(), 1.0);
    EXPECT_EQ(Offered(), 0.0);

    // Closing again, a stray credit call or reopening pays nothing more.
    Offline().DisableOfflineManager();
    Offline().UpdateValueEarned();
    Offline().EnableHud();
    EXPECT_FALSE(PanelShown());
    EXPECT_NEAR(Coins(), 100.0 + offered, 1e-6);

    const nlohmann::json dump = OfflineDump();
    EXPECT_EQ(dump["collected"], true);
    EXPECT_EQ(dump["shown"], false);
    EXPECT_NEAR(Total(dump["credited"]["value"], dump["credited"]["unit"]), offered, 1e-6);
    EXPECT_NEAR(Total(dump["revenue"]["value"], dump["revenue"]["unit"]), offered, 1e-6);

    // The credit is saved: a restart finds it and pays only the seconds since.
    StopEngine();
    PlayerData::Load();
    EXPECT_NEAR(Coins(), 100.0 + offered, 1e-6);
    StartEngine();
    Earning().RegisterData(Car(4, 10.0f, 0));
    OfflineManager::LoadRevenueOffline();
    EXPECT_LT(Offered(), 10.0 * 2.0);
}

// The credit and the renewed moment are one change: when the save refuses the moment,
// it must not keep the credit either, or the next start would pay the absence again.
TEST_F(EconomyOfflineTest, ACollectionTheSaveRefusesHalfwayIsPaidOnceInTheEnd) {
    SetCoins(100.0, 0);
    OpenAfter(1800.0, 10.0f);
    store.FailWritesTo("PlayerTimeOnline");
    ASSERT_EQ(Press("OfflineManager.DisableOfflineManager"), PressResult::Pressed);
    store.FailWritesTo("");

    StopEngine();  // killed before anything else is saved
    PlayerData::Load();
    EXPECT_NEAR(Coins(), 100.0, 1e-6);
    StartEngine();
    Earning().RegisterData(Car(4, 10.0f, 0));
    OfflineManager::LoadRevenueOffline();
    const double offered = Offered();
    EXPECT_NEAR(offered, 10.0 * SecondsSinceStoredMoment(), 1e-6);
    ASSERT_EQ(Press("OfflineManager.DisableOfflineManager"), PressResult::Pressed);
    EXPECT_NEAR(Coins(), 100.0 + offered, 1e-6);
}

// At 5.268K, 21 coins change no whole part of the balance. Collecting must store them
// all the same, with the renewed moment: a kill before the next pause would otherwise
// lose the credit while the absence is never offered again. Read straight after the
// credit, before any frame could save the balance on its own.
TEST_F(EconomyOfflineTest, AFewCoinsOnABalanceOfThousandsAreInTheSaveRightAfterCollecting) {
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled);
        SetCoins(5.268, 1);
        OpenAfter(21.0, 1.0f);
        ASSERT_NEAR(Offered(), 21.0, 1e-9);
        if (doubled) {
            ASSERT_EQ(Press("UIOfflineManager.WatchAdsForX2"), PressResult::Pressed);
            ads.End(AdResult::Finished);
        } else {
            Offline().DisableOfflineManager();
        }
        ASSERT_TRUE(Offline().IsCollected());
        const double expected = doubled ? 5.310 : 5.289;
        EXPECT_NEAR(PlayerData::Coins, expected, 1e-9);
        double stored = 0.0;
        ASSERT_TRUE(NumberText::TryParse(store.GetString("PlayerCoins", ""), stored));
        EXPECT_EQ(stored, PlayerData::Coins);
        EXPECT_EQ(store.GetInt("PlayerCoinsUnit", -1), 1);
        EXPECT_EQ(store.GetString("PlayerTimeOnline", ""), PlayerData::_LastTimeOnline);
        EXPECT_LT(SecondsSinceStoredMoment(), 1.0);
        StopEngine();
    }
}

// When the save refuses the collection, nothing is paid and the same offer waits on the
// panel; collecting once the save takes writes again pays it once.
TEST_F(EconomyOfflineTest, ACollectionTheSaveRefusesIsOfferedAgainAndPaidOnceItIsTaken) {
    SetCoins(100.0, 0);
    OpenAfter(1800.0, 10.0f);
    const double offered = Offered();
    const std::string moment = PlayerData::_LastTimeOnline;
    store.FailWritesTo("PlayerTimeOnline");
    ASSERT_EQ(Press("OfflineManager.DisableOfflineManager"), PressResult::Pressed);
    store.FailWritesTo("");
    EXPECT_FALSE(Offline().IsCollected());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Offered(), offered);
    EXPECT_NEAR(Coins(), 100.0, 1e-9);
    EXPECT_EQ(PlayerData::_LastTimeOnline, moment);
    EXPECT_EQ(store.GetString("PlayerTimeOnline", ""), moment);

    ASSERT_EQ(Press("OfflineManager.DisableOfflineManager"), PressResult::Pressed);
    EXPECT_TRUE(Offline().IsCollected());
    EXPECT_NEAR(Coins(), 100.0 + offered, 1e-6);
    EXPECT_EQ(store.GetString("PlayerCoins", ""), NumberText::General(PlayerData::Coins));
    EXPECT_LT(SecondsSinceStoredMoment(), 1.0);
}

TEST_F(EconomyOfflineTest, TheAdvertisementDoublesTheOfferAndPaysItOnce) {
    OpenAfter(1800.0, 10.0f);
    const double offered = Offered();
    const std::string moment = PlayerData::_LastTimeOnline;
    ASSERT_EQ(Press("UIOfflineManager.WatchAdsForX2"), PressResult::Pressed);
    ASSERT_TRUE(ads.IsOpen());
    EXPECT_EQ(ads.rewardedShown.back(), "WatchAdsForRevenue");
    // The advertisement pauses the app; the offer still counts from its own moment.
    EXPECT_EQ(store.GetString("PlayerTimeOnline", ""), moment);
    ads.End(AdResult::Finished);
    Step();
    EXPECT_TRUE(Offline().IsWatchAdsCompleted);
    EXPECT_FALSE(PanelShown());
    EXPECT_NEAR(Coins(), 2.0 * offered, 1e-6);
    EXPECT_FALSE(Offline()._UiOfflineManager->_IsWatchAds);
    // A reward reported twice changes nothing.
    Offline().OnWatchAdsCompleted();
    EXPECT_NEAR(Coins(), 2.0 * offered, 1e-6);
    EXPECT_EQ(OfflineDump()["doubled"], true);
}

TEST_F(EconomyOfflineTest, ASkippedOrMissingAdvertisementLeavesTheOfferAsItWas) {
    OpenAfter(1800.0, 10.0f);
    const double offered = Offered();
    ASSERT_EQ(Press("UIOfflineManager.WatchAdsForX2"), PressResult::Pressed);
    ads.End(AdResult::Skipped);
    Step();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Offered(), offered);
    EXPECT_EQ(Coins(), 0.0);

    ads.ready = false;
    ASSERT_EQ(Press("UIOfflineManager.WatchAdsForX2"), PressResult::Pressed);
    EXPECT_EQ(noAdsNotices, 1);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Offered(), offered);

    ASSERT_EQ(Press("OfflineManager.DisableOfflineManager"), PressResult::Pressed);
    EXPECT_NEAR(Coins(), offered, 1e-6);
}

TEST_F(EconomyOfflineTest, AnOfferLeftOpenWhenTheAppIsKilledIsOfferedAgainNotLost) {
    OpenAfter(1800.0, 10.0f);
    DateTime offeredFrom;
    ASSERT_TRUE(DateTime::TryParse(PlayerData::_LastTimeOnline, offeredFrom));
    Run(5.0);
    // The host pauses the app before it is killed; the application object stores now. The
    // stored moment keeps the same half hour away, shifted by the 5 s the laps paid.
    engine->SendApplicationPause(true);
    DateTime stored;
    ASSERT_TRUE(DateTime::TryParse(store.GetString("PlayerTimeOnline", ""), stored));
    EXPECT_NEAR(stored.SecondsSince(offeredFrom), 5.0, 1.0);
    StopEngine();
    clock.Advance(600.0);
    PlayerData::Load();
    StartEngine();
    Earning().RegisterData(Car(4, 10.0f, 0));
    OfflineManager::LoadRevenueOffline();
    // Offered again: the half hour still owed and the ten minutes away, not the time played.
    const double away = SecondsSinceStoredMoment();
    EXPECT_NEAR(away, 1800.0 + 600.0, 1.0);
    EXPECT_NEAR(Offered(), 10.0 * away, 1e-6);
    ASSERT_EQ(Press("OfflineManager.DisableOfflineManager"), PressResult::Pressed);
    EXPECT_NEAR(Coins(), Total(Offline().CreditedValue(), Offline().CreditedUnit()), 1e-6);
    EXPECT_NEAR(Coins(), 10.0 * away, 1e-6);
}

TEST_F(EconomyOfflineTest, AnotherPanelReplacingTheOfferCollectsIt) {
    OpenAfter(1800.0, 10.0f);
    const double offered = Offered();
    SpeedUp().EnableHud();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(SpeedUp()._UiSpeedUpManager->IsEnable);
    EXPECT_NEAR(Coins(), offered, 1e-6);
}

}  // namespace
