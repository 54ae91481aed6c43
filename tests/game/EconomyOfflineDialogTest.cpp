// The offline offer as one of the board's panels: the application records it as the open
// panel exactly while it is shown, however it is closed, and an offer that cannot be
// shown is never recorded.
#include "EconomyFixture.h"
#include "app/IDialog.h"

namespace {

class EconomyOfflineDialogTest : public EconomyTest {
protected:
    void OpenOffer() {
        StartEngine();
        Earning().RegisterData(Car(4, 10.0f, 0));
        AwayFor(1800.0);
        OfflineManager::LoadRevenueOffline();
    }
    ApplicationManager& App() { return *ApplicationManager::Instance(); }
};

TEST_F(EconomyOfflineDialogTest, ClosingThroughThePanelInterfaceClearsTheRecord) {
    OpenOffer();
    ASSERT_TRUE(Offline().IsOpen());
    ASSERT_EQ(App().OpenDialog(), &Offline());
    EXPECT_TRUE(App().IsDialogEnable);

    // The way any panel is closed by the game: through IDialog.
    static_cast<IDialog&>(Offline()).DisableHud();
    EXPECT_FALSE(Offline().IsOpen());
    EXPECT_EQ(App().OpenDialog(), nullptr);
    EXPECT_FALSE(App().IsDialogEnable);
}

TEST_F(EconomyOfflineDialogTest, AnOfferThatCannotShowIsNotRecordedAsOpen) {
    OpenOffer();
    Offline().DisableOfflineManager();  // collected
    Run(3.0);
    ASSERT_TRUE(Offline().IsCollected());
    ASSERT_EQ(App().OpenDialog(), nullptr);

    Offline().EnableOfflineManager();
    EXPECT_FALSE(Offline().IsOpen());
    EXPECT_EQ(App().OpenDialog(), nullptr);
    EXPECT_FALSE(App().IsDialogEnable);
}

}  // namespace
