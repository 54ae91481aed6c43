// The speed-up stock: its cap, the countdown with its end one tick after the count reached
// zero, the free grant and the diamond purchase, the panel's notice and the HUD corner.
#include "EconomyFixture.h"
#include "board/EconomyDump.h"
#include "board/UISpeedUpHub.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/GameConfig.h"

namespace {

// Follows the speed-up from its stored seconds to the track's speed, the panel and the HUD corner.
// The stock lives in three places that have to agree: PlayerData, which outlives the engine, the
// manager's own _CurrentTime, and the save under "PlayerTime". StartWithStock fills and saves
// PlayerData before the engine starts, because a stock found at the start sets the speed-up going.
// After that, grants, purchases and watched advertisements raise the stock, and one tick a second
// lowers it.
class EconomySpeedUpTest : public EconomyTest {
protected:
    void StartWithStock(int seconds) {
        PlayerData::TotalTimeSpeedUp = seconds;
        PlayerData::SaveTime();
        StartEngine();
    }
    bool TrackFast() { return track.moving->_IsSpeedUp; }
    bool NoticeShown() {
        GameObject* notice = engine->Find("FxUIDisplaySpeedUp");
        return notice != nullptr;
    }
};

TEST_F(EconomySpeedUpTest, GrantsAddUpToTheCapAndAreStored) {
    StartEngine();
    // With 150 s a grant, the fourth would make 600 and is cut to 480; the fifth finds the stock
    // full and changes nothing.
    const int expected[] = {150, 300, 450, 480, 480};
    for (int stock : expected) {
        SpeedUp().AddSpeedUP(GameConfig::TimeSpeedUp);
        EXPECT_EQ(PlayerData::TotalTimeSpeedUp, stock);
        EXPECT_EQ(SpeedUp()._CurrentTime, stock);
        EXPECT_EQ(store.GetInt("PlayerTime", -1), stock);
    }
    EXPECT_TRUE(SpeedUp().IsReadyToUse);
    EXPECT_TRUE(TrackFast());
    EXPECT_FLOAT_EQ(track.moving->_Speed, GameMovingManager::SpeedFast);
}

TEST_F(EconomySpeedUpTest, TheStockCountsDownAndTheSpeedUpEndsOneTickLate) {
    StartWithStock(3);
    // A stored stock starts the speed-up with the scene; the first tick comes at once.
    EXPECT_TRUE(SpeedUp().IsReadyToUse);
    EXPECT_TRUE(TrackFast());
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 2);
    // From 3 the stock goes to 2 at the start, to 1 after one second and to 0 after two; the third
    // second ends the speed-up.
    Run(1.0);
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 1);
    Run(1.0);
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 0);
    EXPECT_EQ(store.GetInt("PlayerTime", -1), 0);
    // The count is out but the track still runs fast for one more tick.
    EXPECT_FALSE(SpeedUp().IsEnableSpeedUp());
    EXPECT_TRUE(SpeedUp().IsReadyToUse);
    EXPECT_TRUE(TrackFast());
    Run(1.0);
    EXPECT_FALSE(SpeedUp().IsReadyToUse);
    EXPECT_FALSE(TrackFast());
    EXPECT_FLOAT_EQ(track.moving->_Speed, GameMovingManager::SpeedNormal);
    Run(3.0);
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 0);

    const nlohmann::json dump = SpeedUpDump();
    EXPECT_EQ(dump["secondsLeft"], 0);
    EXPECT_EQ(dump["running"], false);
}

TEST_F(EconomySpeedUpTest, TheStockSurvivesARestart) {
    StartEngine();
    SpeedUp().AddSpeedUP(150);
    Run(10.0);
    const int left = PlayerData::TotalTimeSpeedUp;
    EXPECT_NEAR(left, 140, 1);
    StopEngine();
    // PlayerData still holds the seconds after the engine has stopped, so loading it again makes
    // the next check read the save and not what was left in memory.
    PlayerData::Load();
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, left);
    StartEngine();
    EXPECT_TRUE(TrackFast());
}

TEST_F(EconomySpeedUpTest, DiamondsBuyASpeedUpOnlyWhenTheyAreEnoughAndItFits) {
    struct Case {
        const char* name;
        int diamonds;
        int stock;
        int diamondsAfter;
        int stockAfter;
    };
    // One purchase costs 3 diamonds and gives up to 150 s, so 5 diamonds leave 2. From 400 the sum
    // of 550 is cut to 480 at the full price, while a stock already at 480 takes no diamonds.
    const Case cases[] = {
        {"too few diamonds", 2, 0, 2, 0},
        {"enough diamonds", 5, 0, 2, 150},
        {"the last seconds up to the cap", 3, 400, 0, 480},
        {"a full stock keeps the diamonds", 5, 480, 5, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::Diamonds = c.diamonds;
        PlayerData::SaveDiamonds();
        StartWithStock(c.stock);
        // Let the first tick pass so the stock is what the case says.
        PlayerData::TotalTimeSpeedUp = c.stock;
        // The manager keeps its own count, so it is set along with PlayerData. Without this the
        // 480 case could stand at 479 and no longer be a full stock.
        SpeedUp()._CurrentTime = c.stock;
        SpeedUp().EnableHud();
        // PressNamed is used here instead of Press, which also runs a frame and could let a tick
        // change the exact figures.
        ASSERT_EQ(events->PressNamed("UISpeedUpManager.BuySpeedUpDiamonds"), PressResult::Pressed);
        EXPECT_EQ(PlayerData::Diamonds, c.diamondsAfter);
        EXPECT_EQ(store.GetInt("PlayerDiamonds", -1), c.diamondsAfter);
        EXPECT_EQ(PlayerData::TotalTimeSpeedUp, c.stockAfter);
    }
}

// The diamonds and the seconds they buy are one change: a save that refuses the stock keeps
// the diamonds too.
TEST_F(EconomySpeedUpTest, ASpeedUpTheSaveRefusesKeepsTheDiamondsInTheSave) {
    // Five diamonds cover the price of 3, so it is the refused write, not the price, that stops
    // the purchase.
    PlayerData::Diamonds = 5;
    PlayerData::SaveDiamonds();
    StartWithStock(0);
    SpeedUp().EnableHud();
    store.FailWritesTo("PlayerTime");
    ASSERT_EQ(events->PressNamed("UISpeedUpManager.BuySpeedUpDiamonds"), PressResult::Pressed);
    store.FailWritesTo("");
    EXPECT_EQ(store.GetInt("PlayerDiamonds", -1), 5);
    EXPECT_EQ(store.GetInt("PlayerTime", 0), 0);
}

TEST_F(EconomySpeedUpTest, TheFreeGrantComesOnlyWithAWatchedAdvertisement) {
    StartEngine();
    SpeedUp().EnableHud();
    ASSERT_EQ(Press("UISpeedUpManager.FreeSpeedUp"), PressResult::Pressed);
    ASSERT_TRUE(ads.IsOpen());
    EXPECT_EQ(ads.rewardedShown.back(), "FreeSpeedUp");
    // Opening the advertisement grants nothing; the result passed to End decides, and a skipped
    // one leaves the stock at 0.
    ads.End(AdResult::Skipped);
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 0);

    ASSERT_EQ(Press("UISpeedUpManager.FreeSpeedUp"), PressResult::Pressed);
    ads.End(AdResult::Finished);
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 150);
    EXPECT_TRUE(TrackFast());

    ads.ready = false;
    ASSERT_EQ(Press("UISpeedUpManager.FreeSpeedUp"), PressResult::Pressed);
    EXPECT_EQ(noAdsNotices, 1);
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 150);
}

TEST_F(EconomySpeedUpTest, ClosingThePanelShowsTheNoticeOnlyForASpeedUpStartedThere) {
    StartWithStock(200);
    SpeedUp().EnableHud();
    // After EnableHud this flag is false when seconds are already running and true when the stock
    // is empty. Closing shows the notice in the second case, once a purchase has started the
    // speed-up.
    EXPECT_FALSE(SpeedUp().IsDisplaySpeedUp);
    ASSERT_EQ(Press("UISpeedUpManager.Close"), PressResult::Pressed);
    EXPECT_FALSE(SpeedUp()._UiSpeedUpManager->IsEnable);
    EXPECT_FALSE(NoticeShown());

    StopEngine();
    PlayerData::TotalTimeSpeedUp = 0;
    PlayerData::SaveTime();
    PlayerData::Diamonds = 3;
    StartEngine();
    SpeedUp().EnableHud();
    EXPECT_TRUE(SpeedUp().IsDisplaySpeedUp);
    ASSERT_EQ(Press("UISpeedUpManager.BuySpeedUpDiamonds"), PressResult::Pressed);
    ASSERT_EQ(Press("UISpeedUpManager.Close"), PressResult::Pressed);
    EXPECT_TRUE(NoticeShown());
    Run(2.0);
    EXPECT_FALSE(NoticeShown());  // back in its pool
}

TEST_F(EconomySpeedUpTest, ThePanelShowsTheStockAndTheHudCornerFollowsIt) {
    StartEngine();
    GameObject& area =
        engine->CreateObject("UIGameManager.OpenSpeedUp", &engine->Find("Canvas")->transform());
    area.AddComponent<UIRect>()->SetFixed({0.1f, 0.5f}, {150, 150});
    UISpeedUpHub& hub = *UISpeedUpHub::Build(area.transform());
    EXPECT_TRUE(hub._TransformSpeedUpIcon->activeSelf());
    EXPECT_FALSE(hub._TransformTimeProcess->activeSelf());

    SpeedUp().AddSpeedUP(150);
    EXPECT_FALSE(hub._TransformSpeedUpIcon->activeSelf());
    EXPECT_TRUE(hub._TransformTimeProcess->activeSelf());
    EXPECT_EQ(hub._TextProcessTimeOnHud->text, "02:30");
    Run(1.0);
    EXPECT_EQ(hub._TextProcessTimeOnHud->text, "02:29");

    SpeedUp().EnableHud();
    UISpeedUpManager& panel = *SpeedUp()._UiSpeedUpManager;
    Run(1.0);
    EXPECT_EQ(panel._TextProcessTime->text, "02:28");
    // The 150 s have lost two ticks, and the bar is filled against the cap: 148 of 480 is about
    // 0.308.
    EXPECT_NEAR(panel._ImageProcessTime->fillAmount, 148.0f / 480.0f, 1e-6);
    EXPECT_EQ(panel._DescriptionAddSeconds->text, "Add another 150 seconds");
    EXPECT_EQ(panel._TextDiamonds->text, "3");
    EXPECT_EQ(SpeedUpDump()["panelShown"], true);

    // A hub that goes away stops listening.
    area.SetActive(false);
    SpeedUp().AddSpeedUP(100);
    // The stock is now 248 s, which a listening hub would show as 04:08; the old text proves that
    // the change no longer reaches it.
    EXPECT_EQ(hub._TextProcessTimeOnHud->text, "02:28");
}

}  // namespace
