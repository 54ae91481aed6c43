// Closing the speed-up panel asks the advertising facade for its chance interstitial, which
// shows on about one request in five; opening the panel asks for nothing.
#include "EconomyFixture.h"
#include "engine/ui/EventSystem.h"

namespace {

class SpeedUpCloseBehaviourTest : public EconomyTest {};

TEST_F(SpeedUpCloseBehaviourTest, ClosingThePanelShowsAnInterstitialOnAboutOneCloseInFive) {
    StartEngine();
    constexpr int kCloses = 100;
    int shownAtClose = 0;
    for (int i = 0; i < kCloses; ++i) {
        int before = ads.interstitialsShown;
        SpeedUp().EnableHud();
        Step();
        ASSERT_EQ(ads.interstitialsShown, before) << "opening asked for one, close " << i;
        ASSERT_EQ(Press("UISpeedUpManager.Close"), PressResult::Pressed);
        ASSERT_FALSE(SpeedUp()._UiSpeedUpManager->IsEnable);
        int shown = ads.interstitialsShown - before;
        ASSERT_LE(shown, 1) << "close " << i;
        shownAtClose += shown;
    }
    // One in five of a hundred closes: 20 expected; the bounds leave the seeded draws room.
    EXPECT_GE(shownAtClose, 8);
    EXPECT_LE(shownAtClose, 35);
    EXPECT_TRUE(ads.rewardedShown.empty());
}

TEST_F(SpeedUpCloseBehaviourTest, WithNoInterstitialReadyClosingStillClosesThePanel) {
    StartEngine();
    ads.ready = false;
    for (int i = 0; i < 20; ++i) {
        SpeedUp().EnableHud();
        ASSERT_EQ(Press("UISpeedUpManager.Close"), PressResult::Pressed);
        EXPECT_FALSE(SpeedUp()._UiSpeedUpManager->IsEnable);
        EXPECT_FALSE(ApplicationManager::Instance()->IsDialogEnable);
    }
    EXPECT_EQ(ads.interstitialsShown, 0);
    EXPECT_EQ(noAdsNotices, 0);  // an interstitial that is not there is not the player's concern
}

}  // namespace
