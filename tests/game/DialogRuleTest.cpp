#include <gtest/gtest.h>

#include "LoadingFixture.h"
#include "app/DialogDump.h"
#include "app/IDialog.h"
#include "foundation/ApplicationManager.h"

namespace {

// A panel as the merge scene's panels behave: opening registers it, closing unregisters.
class FakePanel : public Component, public IDialog {
public:
    bool shown = false;
    int closes = 0;

    void EnableHud() override {
        ApplicationManager::Instance()->SetDialog(*this);
        shown = true;
    }
    void DisableHud() override {
        shown = false;
        closes += 1;
        ApplicationManager::Instance()->UnSetDialog(*this);
    }
};

class DialogRule : public LoadingFixture {
protected:
    DialogRule() {
        app = engine->CreateObject("ApplicationManager").AddComponent<ApplicationManager>();
        settings = engine->CreateObject("SettingManager").AddComponent<FakePanel>();
        shop = engine->CreateObject("ShopManager").AddComponent<FakePanel>();
    }
    ApplicationManager* app = nullptr;
    FakePanel* settings = nullptr;
    FakePanel* shop = nullptr;
};

TEST_F(DialogRule, OpeningASecondPanelClosesTheFirstThroughItsDisableHud) {
    settings->EnableHud();
    ASSERT_EQ(app->OpenDialog(), settings);
    ASSERT_TRUE(app->IsDialogEnable);

    shop->EnableHud();

    EXPECT_FALSE(settings->shown);
    EXPECT_EQ(settings->closes, 1);
    EXPECT_TRUE(shop->shown);
    EXPECT_EQ(app->OpenDialog(), shop);
    EXPECT_TRUE(app->IsDialogEnable);
}

TEST_F(DialogRule, ClosingTheOpenPanelLeavesNoDialog) {
    shop->EnableHud();
    shop->DisableHud();
    EXPECT_EQ(app->OpenDialog(), nullptr);
    EXPECT_FALSE(app->IsDialogEnable);
    EXPECT_EQ(DialogDump::Dump()["dialog"], nullptr);
}

TEST_F(DialogRule, APanelClosingLateDoesNotUnregisterTheOpenOne) {
    shop->EnableHud();
    // The settings panel was never open (or already closed) and closes again.
    app->UnSetDialog(*settings);
    EXPECT_EQ(app->OpenDialog(), shop);
    EXPECT_TRUE(app->IsDialogEnable);
}

TEST_F(DialogRule, ADestroyedPanelIsForgottenAndNeverCalled) {
    settings->EnableHud();
    engine->Destroy(settings->gameObject());
    Frame();
    EXPECT_EQ(app->OpenDialog(), nullptr);
    Frame();
    // The flag the bonus car and the tutorial read follows: nothing is open any more.
    EXPECT_FALSE(app->IsDialogEnable);
    // Opening the next panel must not reach the destroyed one.
    shop->EnableHud();
    EXPECT_EQ(app->OpenDialog(), shop);
}

TEST_F(DialogRule, DumpNamesTheOpenPanel) {
    shop->EnableHud();
    nlohmann::json dump = DialogDump::Dump();
    ASSERT_TRUE(dump["dialog"].is_string());
    EXPECT_NE(dump["dialog"].get<std::string>().find("FakePanel"), std::string::npos);
    EXPECT_EQ(dump["message"], nullptr);
}

}  // namespace
