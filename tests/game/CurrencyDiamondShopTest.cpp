// The diamond shop's free row: one grant per finished advertisement, the 120 s cool-down
// worked out from the stored moment (at opening, on resume, with the clock set back), and
// the grant reaching the save in one batch.
#include "CurrencyFixture.h"

namespace {

constexpr const char* kLastRewardKey = "PlayerTimeWatchAdsFreeDiamonds";
constexpr const char* kDiamondsKey = "PlayerDiamonds";

class CurrencyDiamondShopTest : public CurrencyTest {
protected:
    void SetUp() override {
        PlayerData::Diamonds = 10;
        PlayerData::SaveDiamonds();
        StartEngine();
    }
    int FreeValue() const { return DiamondData::Assets().FreeRow().Value; }
    std::string Countdown() { return DiamondView().CountdownText(); }
    bool CountdownShown() { return DiamondView().IsCountdownShown(); }
    // Opens the shop, presses the free row and answers its advertisement.
    void WatchFreeAd(AdResult result) {
        Diamonds().EnableHud();
        Step();
        ASSERT_EQ(Press("DiamondItemView.DoBuy"), PressResult::Pressed);
        ASSERT_TRUE(ads.IsOpen());
        ads.End(result);
        Step();
    }
};

TEST_F(CurrencyDiamondShopTest, TheFreeRowGrantsOnceThenCountsDownFromTheStoredMoment) {
    WatchFreeAd(AdResult::Finished);
    ASSERT_EQ(ads.rewardedShown.size(), 1u);
    EXPECT_EQ(ads.rewardedShown[0], "WatchAdsAddDiamonds");
    EXPECT_EQ(PlayerData::Diamonds, 10 + FreeValue());
    EXPECT_EQ(store.GetInt(kDiamondsKey, -1), 10 + FreeValue());
    EXPECT_EQ(store.GetString(kLastRewardKey, ""), clock.UtcNow().ToText());
    EXPECT_TRUE(FreeRow().IsLocked);
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(Countdown(), "02:00");

    // Locked, the row neither takes the press nor shows a second advertisement.
    EXPECT_EQ(Press("DiamondItemView.DoBuy"), PressResult::NotInteractable);
    FreeRow().DoBuy();
    EXPECT_EQ(ads.rewardedShown.size(), 1u);
    EXPECT_EQ(PlayerData::Diamonds, 10 + FreeValue());

    // Closed, nothing counts on screen; reopened 50 s later the time is worked out anew.
    Diamonds().DisableHud();
    Run(50.0);
    Diamonds().EnableHud();
    EXPECT_EQ(Countdown(), "01:10");
    EXPECT_TRUE(FreeRow().IsLocked);

    // Left open, the countdown reaches its end and the row unlocks.
    Run(72.0);
    EXPECT_FALSE(CountdownShown());
    EXPECT_FALSE(FreeRow().IsLocked);
    EXPECT_EQ(Press("DiamondItemView.DoBuy"), PressResult::Pressed);
    EXPECT_EQ(ads.rewardedShown.size(), 2u);
}

TEST_F(CurrencyDiamondShopTest, AnAdvertisementClosedEarlyOrFailedGivesNothingAndStartsNoWait) {
    for (AdResult result : {AdResult::Skipped, AdResult::Failed}) {
        WatchFreeAd(result);
        EXPECT_EQ(PlayerData::Diamonds, 10);
        EXPECT_EQ(store.GetInt(kDiamondsKey, -1), 10);
        EXPECT_EQ(store.GetString(kLastRewardKey, "01/01/2000"), "01/01/2000");
        EXPECT_FALSE(FreeRow().IsLocked);
        EXPECT_FALSE(CountdownShown());
        Diamonds().DisableHud();
    }
}

TEST_F(CurrencyDiamondShopTest, WithNoAdvertisementReadyThePressDoesNothing) {
    ads.ready = false;
    Diamonds().EnableHud();
    EXPECT_EQ(Press("DiamondItemView.DoBuy"), PressResult::Pressed);
    EXPECT_TRUE(ads.rewardedShown.empty());
    EXPECT_EQ(noAdsNotices, 0);
    EXPECT_EQ(PlayerData::Diamonds, 10);
}

TEST_F(CurrencyDiamondShopTest, AStoredMomentInTheFutureWaitsNoLongerThanTheCoolDown) {
    // The clock was set back an hour after the last reward.
    PlayerData::_LastTimeWatchAdsForFreeDiamonds = clock.UtcNow().AddSeconds(3600).ToText();
    PlayerData::SaveLastTimeWatchAdsForFreeDiamonds();
    Diamonds().EnableHud();
    EXPECT_EQ(Countdown(), "02:00");
    EXPECT_TRUE(FreeRow().IsLocked);
    EXPECT_EQ(store.GetString(kLastRewardKey, ""), clock.UtcNow().ToText());
    Run(121.0);
    EXPECT_FALSE(FreeRow().IsLocked);
    EXPECT_EQ(DiamondManager::RemainingSeconds(), 0);
}

TEST_F(CurrencyDiamondShopTest, AReturnFromTheBackgroundWorksTheTimeOutAgain) {
    WatchFreeAd(AdResult::Finished);
    // Time passes with the app in the background: no frame runs meanwhile.
    engine->SendApplicationPause(true);
    clock.Advance(45.0);
    engine->SendApplicationPause(false);
    EXPECT_EQ(Countdown(), "01:15");
    engine->SendApplicationPause(true);
    clock.Advance(600.0);
    engine->SendApplicationPause(false);
    EXPECT_FALSE(CountdownShown());
    EXPECT_FALSE(FreeRow().IsLocked);
}

TEST_F(CurrencyDiamondShopTest, TheGrantAndItsMomentReachTheSaveTogetherOrNotAtAll) {
    Diamonds().EnableHud();
    ASSERT_EQ(Press("DiamondItemView.DoBuy"), PressResult::Pressed);
    store.FailWritesTo(kLastRewardKey);
    ads.End(AdResult::Finished);
    Step();
    // The moment was refused, so the diamonds beside it were undone as well, in memory too.
    EXPECT_EQ(store.GetInt(kDiamondsKey, -1), 10);
    EXPECT_EQ(PlayerData::Diamonds, 10);
    EXPECT_EQ(PlayerData::_LastTimeWatchAdsForFreeDiamonds, "01/01/2000");
    EXPECT_EQ(store.GetString(kLastRewardKey, "01/01/2000"), "01/01/2000");
}

TEST_F(CurrencyDiamondShopTest, AnAdvertisementEndingAfterTheShopIsGoneStillPays) {
    Diamonds().EnableHud();
    ASSERT_EQ(Press("DiamondItemView.DoBuy"), PressResult::Pressed);
    engine->Destroy(*engine->Find("UIDiamondManager"));
    Step();
    ads.End(AdResult::Finished);
    EXPECT_EQ(store.GetInt(kDiamondsKey, -1), 10 + FreeValue());
    EXPECT_EQ(store.GetString(kLastRewardKey, ""), clock.UtcNow().ToText());
}

}  // namespace
