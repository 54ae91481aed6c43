/*
 * Exercises three app-level behaviours on a headless engine: the exit question behind the back
 * key, the timed release of memory, and the shift of a header below a notch. In the back-key tests
 * a scripted key press reaches the handler through engine frames, the handler opens a scripted
 * alert, and the answer ends as a quit request in AppServices. That state is shared by the whole
 * process, so the base fixture resets it before and after each test, and alerts or releasers are
 * installed only after that reset.
 */
#include <gtest/gtest.h>

#include "LoadingFixture.h"
#include "app/AndroidBackButtonHandler.h"
#include "app/TopSafeArea.h"
#include "foundation/ApplicationManager.h"
#include "platform/headless/ScriptedAlert.h"

namespace {

class BackKey : public LoadingFixture {
protected:
    BackKey() {
        AppServices::SetAlert(&alert);
        handler = engine->CreateObject("Back").AddComponent<AndroidBackButtonHandler>();
    }
    void PressBack() {
        input.PressKey(KeyCode::Back);
        Frame();  // down
        Frame();  // released: the question opens
    }
    ScriptedAlert alert;
    AndroidBackButtonHandler* handler = nullptr;
};

TEST_F(BackKey, TheExitQuestionQuitsOnlyOnTheFirstButton) {
    struct Case {
        int answer;
        bool quits;
    };
    // "No" comes first, so the second round also shows that the handler can ask again after a
    // refusal.
    for (Case c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.answer);
        AppServices::ClearQuitRequest();
        PressBack();
        ASSERT_TRUE(alert.IsOpen());
        const AlertRequest* shown = alert.Current();
        EXPECT_EQ(shown->title, "Exit Game");
        EXPECT_EQ(shown->message, "Are you sure you want to exit?");
        EXPECT_EQ(shown->buttons[0], "Yes");
        EXPECT_EQ(shown->buttons[1], "No");
        ASSERT_TRUE(alert.Answer(c.answer));
        EXPECT_EQ(AppServices::QuitRequested(), c.quits);
        EXPECT_FALSE(handler->IsAsking());
    }
}

TEST_F(BackKey, PressingAgainWhileAskingDoesNotStackQuestions) {
    PressBack();
    PressBack();
    EXPECT_EQ(alert.openCount(), 1);
}

TEST_F(BackKey, AnAnswerAfterTheHandlerIsGoneIsStillSafe) {
    PressBack();
    engine->Destroy(handler->gameObject());
    Frame();
    ASSERT_TRUE(alert.Answer(0));
    // The answer must still quit the game, so it cannot depend on the destroyed handler.
    EXPECT_TRUE(AppServices::QuitRequested());
}

TEST_F(BackKey, WithoutAnAlertNothingIsAskedAndTheGameGoesOn) {
    AppServices::SetAlert(nullptr);
    PressBack();
    EXPECT_FALSE(AppServices::QuitRequested());
    EXPECT_FALSE(log.Find(LogLevel::Warning, {"Are you sure you want to exit?"}).empty());
}

TEST_F(LoadingFixture, MemoryIsReleasedEverySixtySecondsWhileTheAppObjectLives) {
    int released = 0;
    AppServices::SetMemoryReleaser([&] { released += 1; });
    auto* app = engine->CreateObject("ApplicationManager").AddComponent<ApplicationManager>();
    // The half second keeps rounding of the summed frame times from deciding the result: the
    // checks fall at 59.5, 60.5 and 120.5 seconds, well clear of the marks at 60 and 120.
    Run(59.5);
    EXPECT_EQ(released, 0);
    Run(1.0);
    EXPECT_EQ(released, 1);
    engine->time().timeScale = 0.0f;  // also while the game stands still
    Run(60.0);
    EXPECT_EQ(released, 2);
    engine->Destroy(app->gameObject());
    Frame();
    Run(61.0);
    EXPECT_EQ(released, 2);
}

TEST_F(LoadingFixture, TheTopSafeAreaMovesItsObjectClearOfTheNotchOnce) {
    // A phone with an 80 px notch at the top and a 40 px bar at the bottom.
    input.SetSafeArea(Rect{0, 80, 1080, 1920 - 80 - 40});
    Frame();
    GameObject& header = engine->CreateObject("Header");
    header.transform().SetLocalPosition({12, 900, 0});
    GameObject& holder = engine->CreateObject("Area");
    holder.SetActive(false);
    auto* area = holder.AddComponent<TopSafeArea>();
    area->_TransformArea = &header;
    area->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(header.transform().localPosition().y, 900 - 80);
    EXPECT_FLOAT_EQ(header.transform().localPosition().x, 12);
    area->gameObject().SetActive(false);
    // A second activation must not shift again, or y would fall from 820 to 740.
    area->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(header.transform().localPosition().y, 900 - 80);
}

}  // namespace
