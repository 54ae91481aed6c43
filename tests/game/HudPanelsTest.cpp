// The HUD with the real panels of the merge scene: its buttons open them, the coin header
// replaces the level header while any is open (also when one panel replaces another), and
// closing the speed-up panel schedules the next random offer.
#include "HudFixture.h"
#include "app/SettingManager.h"
#include "board/SpeedUpManager.h"
#include "foundation/ApplicationManager.h"

class HudPanelsTest : public HudTest {
protected:
    HudPanelsTest() { withPanels = true; }

    bool CoinHubShown() { return Hud()._TransformHubCoin->activeInHierarchy(); }
    bool LevelHubShown() { return Hud()._TransformHubLevel->activeInHierarchy(); }
};

TEST_F(HudPanelsTest, SpeedUpButtonOpensThePanelWithTheCoinHeaderAndClosingRestoresTheBoard) {
    Open();
    ASSERT_NE(SpeedUpManager::Instance(), nullptr);
    ASSERT_EQ(Press("UIGameManager.OpenSpeedUp"), PressResult::Pressed);
    Frame();
    EXPECT_TRUE(SpeedUpManager::Instance()->IsOpen());
    EXPECT_TRUE(CoinHubShown());
    EXPECT_FALSE(LevelHubShown());
    EXPECT_FALSE(Board()._IsTouchReady);
    EXPECT_FALSE(Hud().IsInvoking(UIGameManager::RandomOpenName));

    ASSERT_EQ(Press("UISpeedUpManager.Close"), PressResult::Pressed);
    Frame();
    EXPECT_FALSE(SpeedUpManager::Instance()->IsOpen());
    EXPECT_TRUE(LevelHubShown());
    EXPECT_FALSE(CoinHubShown());
    EXPECT_TRUE(Board()._IsTouchReady);
    EXPECT_TRUE(Hud().IsInvoking(UIGameManager::RandomOpenName));
}

TEST_F(HudPanelsTest, RandomOfferOverTheSettingsPanelKeepsTheCoinHeader) {
    random.tosses = {0};
    Open();
    Run(60.0);
    ASSERT_EQ(Press("UIGameManager.OpenSettings"), PressResult::Pressed);
    Frame();
    ASSERT_NE(SettingManager::Instance(), nullptr);
    EXPECT_TRUE(SettingManager::Instance()->IsOpen());
    EXPECT_TRUE(CoinHubShown());

    Run(31.0);  // the offer at 90 s picks the speed-up panel, which closes the settings
    EXPECT_TRUE(SpeedUpManager::Instance()->IsOpen());
    EXPECT_FALSE(SettingManager::Instance()->IsOpen());
    EXPECT_TRUE(CoinHubShown());
    EXPECT_FALSE(LevelHubShown());
    EXPECT_FALSE(Board()._IsTouchReady);
}

TEST_F(HudPanelsTest, SettingsButtonIsSilentWhileTheTutorialHoldsTheInterface) {
    Open();
    Bus().PostEvent(ActionEnums::ActionID::SetStateInteractUI, false);
    ASSERT_EQ(Press("UIGameManager.OpenSettings"), PressResult::Pressed);
    Frame();
    EXPECT_FALSE(SettingManager::Instance()->IsOpen());
    EXPECT_TRUE(LevelHubShown());
    EXPECT_TRUE(Board()._IsTouchReady);
}
