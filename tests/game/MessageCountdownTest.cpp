/*
 * Checks the short notice that appears over the game and hides itself after about a second of real
 * time. MessageManager keeps the countdown and the enabled flag, while the UIMessageManager view
 * holds the text and the pop-up. The fixture builds both under a canvas, and the tests show
 * messages, run frames and look at both halves. DialogDump is read as well, to see that it reports
 * the message just while it is shown.
 */
#include <gtest/gtest.h>

#include "LoadingFixture.h"
#include "app/ApplicationLanguage.h"
#include "app/DialogDump.h"
#include "app/MessageManager.h"
#include "app/MessageManagerExtension.h"
#include "app/UIMessageManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "foundation/ApplicationManager.h"

namespace {

class MessageCountdown : public LoadingFixture {
protected:
    MessageCountdown() {
        GameObject& canvas = engine->CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        manager = &UIMessageManager::Create(*engine, canvas.transform());
        view = manager->_UiMessageManager.get();
    }
    // Both halves must agree: the view is visible and the manager still counts the message as
    // enabled.
    bool Shown() const { return view->IsShown() && manager->_IsEnableMessage; }

    MessageManager* manager = nullptr;
    UIMessageManager* view = nullptr;
};

TEST_F(MessageCountdown, AMessageShowsForAboutOneSecondOfRealTime) {
    struct Case {
        const char* name;
        float timeScale;
    };
    for (Case c : {Case{"running", 1.0f}, Case{"paused", 0.0f}, Case{"slowed", 0.25f}}) {
        SCOPED_TRACE(c.name);
        engine->time().timeScale = c.timeScale;
        MessageManagerExtension::ShowMessage(*manager, "Board is full");
        EXPECT_TRUE(Shown());
        EXPECT_EQ(view->Text(), "Board is full");
        // Looks at 0.95 s and 1.05 s, either side of the one second, whatever the time scale.
        Run(0.95);
        EXPECT_TRUE(Shown());
        Run(0.1);
        EXPECT_FALSE(Shown());
        // Shown() turns false when either flag drops, so the view is checked on its own.
        EXPECT_FALSE(view->IsShown());
    }
}

TEST_F(MessageCountdown, ASecondMessageReplacesTheTextAndCountsTheSecondAgain) {
    manager->ShowMessage("first");
    Run(0.5);
    manager->ShowMessage("second");
    EXPECT_EQ(view->Text(), "second");
    Run(0.9);  // 1.4 s after the first message
    EXPECT_TRUE(Shown());
    EXPECT_EQ(DialogDump::Dump()["message"], "second");
    // The second message came at 0.5 s and ends at 1.5 s; this check is at 1.55 s.
    Run(0.15);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(DialogDump::Dump()["message"], nullptr);
}

TEST_F(MessageCountdown, ThePopUpOpensWithAnOvershootEvenWhilePaused) {
    engine->time().timeScale = 0.0f;
    manager->ShowMessage("paused");
    Transform& popup = view->_TransformBonusHud->transform();
    EXPECT_FLOAT_EQ(popup.localScale().x, 0.0f);
    float peak = 0.0f;
    // Twelve frames, about 0.2 s, must cover the whole opening, as the scale has to rest at 1
    // afterwards.
    for (int i = 0; i < 12; ++i) {
        Frame();
        peak = std::max(peak, popup.localScale().x);
    }
    EXPECT_GT(peak, 1.0f);  // the back-out ease overshoots
    EXPECT_FLOAT_EQ(popup.localScale().x, 1.0f);
}

TEST_F(MessageCountdown, AlertsShowTheirLocalisedNotice) {
    auto* app = engine->CreateObject("ApplicationManager").AddComponent<ApplicationManager>();
    struct Case {
        void (ApplicationManager::*alert)();
        // A pointer, so the text is read when it is compared and not when the table is built.
        const std::string* text;
    };
    const Case cases[] = {
        {&ApplicationManager::AlertNoAdsAvailable,
         &ApplicationLanguage::Text_description_no_more_ads},
        {&ApplicationManager::AlertNoMorePark, &ApplicationLanguage::Text_description_no_more_park},
        {&ApplicationManager::AlertWheelLuckTimes,
         &ApplicationLanguage::Text_description_wheel_lucky_times},
    };
    for (const Case& c : cases) {
        (app->*c.alert)();
        EXPECT_TRUE(Shown());
        EXPECT_EQ(view->Text(), *c.text);
    }
}

TEST(MessageWithoutManager, IsDroppedSilently) {
    // The engine keeps pointers to these services. They are declared first so that they are
    // destroyed after it.
    ManualClock clock(DateTime::FromFields(2024, 3, 7, 18, 5, 9));
    SeededRandom random(1);
    MemoryPreferenceStore store;
    Engine engine(Engine::Services{&clock, &random, &store});
    auto* caller = engine.CreateObject("Caller").AddComponent<Component>();
    MessageManagerExtension::ShowMessage(*caller, "nobody listens");
    EXPECT_EQ(DialogDump::Dump()["message"], nullptr);
}

}  // namespace
