// The rate panel: when it is offered, what its button does with the prompt, and the reward.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "services/RatingAutomation.h"

namespace {
// Follows the rate panel from its offer to the reward. Unlocking a car level may show the panel,
// its button asks the rating service for a prompt, and a scripted answer then decides whether
// diamonds are paid. The stored car level and the stored earlier answer together gate the offer,
// so tests set both directly. The fixture's engine can be stopped or restarted to show what
// outlives a scene.
class RatePanelTest : public SettingsTest {
protected:
    void Unlocked(int level) { store.SetInt(RateScript::AmmountCarKey, level); }
};

struct OfferCase {
    int unlockedLevel;
    int earlierAnswer;  // what the player answered in an earlier prompt
    bool offered;
};

TEST_F(RatePanelTest, OfferedFromCarLevelSevenOnUntilThePlayerRatedOrRefused) {
    const OfferCase cases[] = {
        {0, RatingService::NotAnswered, false},   {6, RatingService::NotAnswered, false},
        {7, RatingService::NotAnswered, true},    {25, RatingService::NotAnswered, true},
        {7, RatingService::AnsweredRated, false}, {7, RatingService::AnsweredRefused, false},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlockedLevel << "/" << c.earlierAnswer);
        // Hiding the panel first clears what the previous case left, so the shown state and the
        // flag reflect only this offer.
        Rate().DisableHub();
        Unlocked(c.unlockedLevel);
        store.SetInt(RatingService::AnswerKey, c.earlierAnswer);
        EXPECT_EQ(Rate().OfferAfterUnlock(), c.offered);
        EXPECT_EQ(Rate().IsShown(), c.offered);
        EXPECT_EQ(Rate().IsEnable, c.offered);
    }
}

TEST_F(RatePanelTest, RatingPaysFiftyDiamondsSavedAtOnceAndTheCounterRefreshesAfterTheLastIcon) {
    int refreshes = 0;
    ActionEventDispatcher::Instance()->RegisterEvent(ActionEnums::ActionID::RefreshUIDiamonds,
                                                     [&](const std::any&) { ++refreshes; });
    const int before = PlayerData::Diamonds;
    Unlocked(8);
    ASSERT_TRUE(Rate().OfferAfterUnlock());
    ASSERT_EQ(Press("RateScript.ClickOpenRateView"), PressResult::Pressed);
    EXPECT_FALSE(Rate().IsShown());
    EXPECT_TRUE(Rate().IsEnable) << "hiding for the prompt leaves the flag alone";
    ASSERT_TRUE(rating.IsPromptShown());

    // The diamonds are paid and stored at the moment of the answer; the flying icons are only
    // display, so leaving during the flight loses nothing.
    ASSERT_TRUE(RatingAutomation::Answer("rate"));
    EXPECT_EQ(PlayerData::Diamonds, before + 50);
    EXPECT_EQ(StoredInt("PlayerDiamonds"), before + 50);
    EXPECT_EQ(urls.urls(), std::vector<std::string>{kStorePage});
    EXPECT_EQ(GameActionManager::Instance()->IconsInFlight(), 10);
    Run(1.9);
    EXPECT_EQ(refreshes, 0) << "the counter moved before the last icon landed";
    // 1.9 s plus 0.5 s brings the total to 2.4 s, so the last icon has to land between those two
    // times, and the counter refreshes once rather than per icon.
    Run(0.5);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(GameActionManager::Instance()->IconsInFlight(), 0);

    EXPECT_FALSE(RateScript::CanPrompt());
    // The new run gets a higher car level, so only the stored answer can hold the offer back.
    Restart();
    Unlocked(9);
    EXPECT_FALSE(Rate().OfferAfterUnlock()) << "offered again after a rating";
    EXPECT_EQ(PlayerData::Diamonds, before + 50);
}

TEST_F(RatePanelTest, LaterOrRefusePayNothing) {
    // Refusing comes last because it ends prompting; the check after the loop reads the answer it
    // left.
    for (const char* answer : {"later", "feedback", "refuse"}) {
        SCOPED_TRACE(answer);
        store.SetInt(RatingService::AnswerKey, RatingService::NotAnswered);
        const int before = PlayerData::Diamonds;
        Rate().EnableHub();
        Rate().ClickOpenRateView();
        ASSERT_TRUE(RatingAutomation::Answer(answer));
        // 2.5 s is longer than a paid reward's icons need, so a late payment would show here.
        Run(2.5);
        EXPECT_EQ(PlayerData::Diamonds, before);
        EXPECT_EQ(GameActionManager::Instance()->IconsInFlight(), 0);
    }
    EXPECT_FALSE(RateScript::CanPrompt()) << "refused once, never again";
}

TEST_F(RatePanelTest, TheButtonDoesNothingWhileTheServiceAllowsNoPrompt) {
    Rate().EnableHub();
    store.SetInt(RatingService::AnswerKey, RatingService::AnsweredRefused);
    ASSERT_EQ(Press("RateScript.ClickOpenRateView"), PressResult::Pressed);
    // The press is taken, but the panel stays up because no prompt replaces it.
    EXPECT_TRUE(Rate().IsShown());
    EXPECT_EQ(rating.PromptsShown(), 0);
    EXPECT_FALSE(RatingAutomation::Answer("rate"));

    RateScript::SetRatingService(nullptr);  // a platform without a rating service
    // The earlier refusal is cleared and the level is high enough, so the absent service is the
    // only reason left for no offer.
    store.SetInt(RatingService::AnswerKey, RatingService::NotAnswered);
    Unlocked(10);
    Rate().DisableHub();
    EXPECT_FALSE(Rate().OfferAfterUnlock());
    EXPECT_FALSE(RatingAutomation::Answer("rate"));
}

TEST_F(RatePanelTest, ARatingGivenAfterTheSceneWentIsStillPaid) {
    const int before = PlayerData::Diamonds;
    Rate().EnableHub();
    Rate().ClickOpenRateView();
    // The payment must not depend on the panel or the engine: the service outlives both and still
    // holds the call-back.
    StopEngine();  // the player left the board while the prompt was up
    EXPECT_TRUE(rating.Answer(RatingChoice::Rate));
    EXPECT_EQ(PlayerData::Diamonds, before + 50);
    EXPECT_EQ(StoredInt("PlayerDiamonds"), before + 50);
    StartEngine();
}

TEST_F(RatePanelTest, TheScriptCommandKnowsItsFourWords) {
    for (const char* word : {"rate", "later", "refuse", "feedback"}) {
        EXPECT_TRUE(RatingAutomation::IsChoice(word)) << word;
    }
    // Words must match exactly: capitals and a trailing space are not forgiven.
    for (const char* word : {"", "Rate", "yes", "rate "}) {
        EXPECT_FALSE(RatingAutomation::IsChoice(word)) << word;
        EXPECT_FALSE(RatingAutomation::Answer(word));
    }
    EXPECT_FALSE(RatingAutomation::Answer("later")) << "no prompt on screen";
}

TEST_F(RatePanelTest, WithoutItsPanelRootTheOperationsOnlyKeepTheFlag) {
    // With no root there is nothing to show or hide, yet the offer still succeeds, the button
    // still opens the prompt, and the flag still follows enabling and disabling.
    Rate()._TransformRatepHud = nullptr;
    Unlocked(7);
    EXPECT_TRUE(Rate().OfferAfterUnlock());
    EXPECT_TRUE(Rate().IsEnable);
    Rate().OpenRateView();
    Rate().ClickOpenRateView();
    EXPECT_TRUE(rating.IsPromptShown());
    Rate().DisableHub();
    EXPECT_FALSE(Rate().IsEnable);
}
}  // namespace
