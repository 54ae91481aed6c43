// The rating prompt's rules, whatever shows it: what each answer does, and that rating or
// refusing ends prompting for good, across runs.
#include <gtest/gtest.h>

#include "../platform/LogCapture.h"
#include "platform/headless/RecordingUrlOpener.h"
#include "platform/headless/ScriptedRatingService.h"
#include "platform/memory/MemoryPreferenceStore.h"

namespace {
// Tests the rating service's rules through a scripted implementation, with no panel or engine
// around it. A request puts up a prompt and keeps the caller's call-back; an answer closes the
// prompt, may open a link, may run the call-back, and records whether prompting is over. That
// record lives in the preference store, so a second service on the same store behaves as the next
// run would.
const RatingService::Links kLinks{"https://example.org/store/app", "help@example.org"};

struct AnswerCase {
    RatingChoice choice;
    bool rewarded;
    std::vector<std::string> opened;
    bool promptsAgain;
};

class RatingServiceTest : public ::testing::Test {
protected:
    LogCapture log;
    MemoryPreferenceStore store;
    RecordingUrlOpener urls;
};

TEST_F(RatingServiceTest, EachAnswerDoesItsOwnThingAndOnlyRateOrRefuseEndPrompting) {
    const AnswerCase cases[] = {
        {RatingChoice::Rate, true, {"https://example.org/store/app"}, false},
        {RatingChoice::Refuse, false, {}, false},
        {RatingChoice::Later, false, {}, true},
        {RatingChoice::Feedback, false, {"mailto:help@example.org"}, true},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        // Each case gets its own save, since an answer that ends prompting would otherwise block
        // the cases after it.
        MemoryPreferenceStore save;
        RecordingUrlOpener opened;
        ScriptedRatingService service(save, &opened, kLinks);
        int rewards = 0;
        ASSERT_TRUE(service.CanPrompt());
        service.RequestPrompt([&] { ++rewards; });
        EXPECT_TRUE(service.IsPromptShown());
        EXPECT_FALSE(service.CanPrompt()) << "a second prompt over the first";

        EXPECT_TRUE(service.Answer(c.choice));
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
        EXPECT_EQ(opened.urls(), c.opened);
        EXPECT_FALSE(service.IsPromptShown());
        // After Later or Feedback the service is ready at once; after Rate or Refuse the stored
        // answer holds it back.
        EXPECT_EQ(service.CanPrompt(), c.promptsAgain);

        // The next run of the game reads the same save.
        ScriptedRatingService nextRun(save, &opened, kLinks);
        EXPECT_EQ(nextRun.CanPrompt(), c.promptsAgain);
    }
}

TEST_F(RatingServiceTest, TheSuccessCallBackRunsOnceEvenIfTheAnswerComesTwice) {
    ScriptedRatingService service(store, &urls, kLinks);
    int rewards = 0;
    service.RequestPrompt([&] { ++rewards; });
    EXPECT_TRUE(service.Answer(RatingChoice::Rate));
    // The first answer closed the prompt, so the second finds nothing to answer and neither pays
    // nor opens the store page again.
    EXPECT_FALSE(service.Answer(RatingChoice::Rate));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(urls.urls().size(), 1u);
}

TEST_F(RatingServiceTest, ARequestWhilePromptingIsEndedIsIgnored) {
    // The refusal is in the store before the service exists, as after a restart, so the request
    // must be dropped without keeping its call-back for later.
    store.SetInt(RatingService::AnswerKey, RatingService::AnsweredRefused);
    ScriptedRatingService service(store, &urls, kLinks);
    int rewards = 0;
    service.RequestPrompt([&] { ++rewards; });
    EXPECT_FALSE(service.IsPromptShown());
    EXPECT_EQ(service.PromptsShown(), 0);
    EXPECT_FALSE(service.Answer(RatingChoice::Rate)) << "nothing on screen to answer";
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(urls.urls().empty());
}

TEST_F(RatingServiceTest, WithoutLinksOrOpenerRatingStillEndsPromptingAndRewards) {
    // Opening the store page is optional: with a null opener and empty links the answer still
    // counts and the reward is still given.
    ScriptedRatingService service(store, nullptr, {});
    int rewards = 0;
    service.RequestPrompt([&] { ++rewards; });
    EXPECT_TRUE(service.Answer(RatingChoice::Rate));
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(service.CanPrompt());
}

// The answer that ends the prompts and the reward the call-back stores are one change:
// when the save takes the answer but not the reward, it keeps neither, and the player may
// rate again for the reward.
TEST_F(RatingServiceTest, TheAnswerAndTheRewardReachTheSaveTogetherOrNotAtAll) {
    ScriptedRatingService service(store, &urls, kLinks);
    // The call-back writes to the same store as the service, which is what lets both writes belong
    // to one change.
    auto reward = [this] { store.SetInt("PlayerDiamonds", 50); };
    service.RequestPrompt(reward);
    // One write is let through and the next fails, so the save breaks between the answer and the
    // reward. Without a shared transaction one of the two keys would remain.
    store.FailAfterWrites(1);
    EXPECT_THROW(service.Answer(RatingChoice::Rate), PreferenceStoreError);
    // A negative count turns the simulated failure off again.
    store.FailAfterWrites(-1);
    EXPECT_FALSE(store.HasKey(RatingService::AnswerKey));
    EXPECT_FALSE(store.HasKey("PlayerDiamonds"));
    EXPECT_TRUE(service.CanPrompt());

    // The failed answer also closed the prompt, so the same service can be asked again without
    // being rebuilt.
    service.RequestPrompt(reward);
    EXPECT_TRUE(service.Answer(RatingChoice::Rate));
    EXPECT_EQ(store.GetInt(RatingService::AnswerKey), RatingService::AnsweredRated);
    EXPECT_EQ(store.GetInt("PlayerDiamonds"), 50);
    EXPECT_FALSE(service.CanPrompt());
}
}  // namespace
