// The shop as one of the merge scene's panels: opened by the HUD's shop button, it is the
// application's open panel until it closes, however it is closed — its own close button,
// another panel taking over, or the panel rule closing whatever is open.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "app/ApplicationLanguage.h"
#include "app/IDialog.h"
#include "board/MergeScene.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Contains.h"
#include "meta/DiamondManager.h"
#include "meta/ShopManager.h"
#include "services/SimulatedAdNetwork.h"

namespace {

class ShopDialog : public BoardTest {
protected:
    ShopDialog() {
        SimulatedAdNetwork::Configure(AdsMode::None, 1.0f);
        std::string error;
        EXPECT_TRUE(
            ApplicationLanguage::LoadResources(ApplicationLanguage::DefaultDataDir(), error))
            << error;
        Contains::NumberTimeOpenShop = 0;
        // A player past the first guided lesson (its id is 1), so no lesson covers the HUD.
        PlayerData::SaveTutorial(1, true);
        session->engine->scenes().Register(BoardScene::kName, MergeScene::Build);
        Open();
        Run(3.0);
    }
    ~ShopDialog() override {
        session.reset();
        Contains::NumberTimeOpenShop = 0;
        SimulatedAdNetwork::Configure(AdsMode::Ready, SimulatedAdNetwork::DefaultSeconds);
    }

    PressResult Press(const std::string& name) {
        PressResult result = session->events->PressNamed(name);
        Frame();
        return result;
    }
    ApplicationManager& App() { return *ApplicationManager::Instance(); }
    ShopManager& Shop() { return *ShopManager::Instance(); }

    // The panel rule closing the open panel through the panel's own DisableHud.
    void CloseOpenPanel() {
        IDialog* open = App().OpenDialog();
        ASSERT_NE(open, nullptr);
        open->DisableHud();
        Frame();
    }

    void ExpectNothingOpen() {
        EXPECT_FALSE(Shop().IsOpen());
        EXPECT_EQ(App().OpenDialog(), nullptr);
        EXPECT_FALSE(App().IsDialogEnable);
        EXPECT_TRUE(Board()._IsTouchReady);
    }
};

TEST_F(ShopDialog, TheHudButtonMakesTheShopTheOpenPanel) {
    ASSERT_EQ(Press("UIGameManager.OpenShop"), PressResult::Pressed);
    EXPECT_TRUE(Shop().IsOpen());
    EXPECT_EQ(App().OpenDialog(), &Shop());
    EXPECT_TRUE(App().IsDialogEnable);
    EXPECT_FALSE(Board()._IsTouchReady);
}

TEST_F(ShopDialog, ClosedAsTheOpenPanelItIsNoLongerRecorded) {
    ASSERT_EQ(Press("UIGameManager.OpenShop"), PressResult::Pressed);
    ASSERT_EQ(App().OpenDialog(), &Shop());

    CloseOpenPanel();

    ExpectNothingOpen();
    EXPECT_EQ(Contains::NumberTimeOpenShop, 1);
    // The shop opens and closes again as before.
    ASSERT_EQ(Press("UIGameManager.OpenShop"), PressResult::Pressed);
    EXPECT_TRUE(Shop().IsOpen());
    EXPECT_EQ(App().OpenDialog(), &Shop());
    ASSERT_EQ(Press("UIShopManager.Close"), PressResult::Pressed);
    ExpectNothingOpen();
    EXPECT_EQ(Contains::NumberTimeOpenShop, 2);
}

TEST_F(ShopDialog, TheCloseButtonLeavesNoPanelRecorded) {
    ASSERT_EQ(Press("UIGameManager.OpenShop"), PressResult::Pressed);
    ASSERT_EQ(Press("UIShopManager.Close"), PressResult::Pressed);
    ExpectNothingOpen();
    EXPECT_EQ(Contains::NumberTimeOpenShop, 1);
}

TEST_F(ShopDialog, APanelOpenedOverTheShopTakesTheRecordAndLeavesNoneWhenClosed) {
    ASSERT_EQ(Press("UIGameManager.OpenShop"), PressResult::Pressed);
    ASSERT_EQ(Press("UIGameManager.OpenDiamondsShop"), PressResult::Pressed);
    DiamondManager* diamonds = DiamondManager::Instance();
    ASSERT_NE(diamonds, nullptr);
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_TRUE(diamonds->IsEnable);
    EXPECT_EQ(App().OpenDialog(), diamonds);
    EXPECT_EQ(Contains::NumberTimeOpenShop, 1);

    CloseOpenPanel();

    EXPECT_FALSE(diamonds->IsEnable);
    ExpectNothingOpen();
    EXPECT_EQ(Contains::NumberTimeOpenShop, 1);
}

}  // namespace
