// Rewarded advertisements through the main facade: the action runs only for an
// advertisement watched to the end; skips, failures and "nothing ready" report nothing
// to the caller. Each request keeps its own action. The game's network draws the
// advertisement over everything, pauses the app and freezes the game clock meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "services/AdOverlay.h"

namespace {

// Follows a rewarded request from the facade through the simulated network and back to the
// caller's action, the recorded events and the finish listener. A request is opened at the
// network's next frame, and FramesUntilIdle then runs the game until it is done. The fixture adds
// analytics and the facade before the probe and the listener, and one frame starts them all. The
// later tests cover the edges: overlapping requests, an empty event name, a disabled facade,
// listener removal and duplicate facades across scene loads.
class RewardedTest : public AdsTest {
protected:
    void SetUp() override {
        session->AddAnalytics();
        facade = &session->AddAdFacade();
        probe = &session->AddProbe();
        listener = std::make_shared<AdsFinishListener>(
            [this](AdFinishState state) { states.push_back(state); });
        facade->SetAdsFinishedListener(listener);
        Frame();
    }

    ReziAdManager* facade = nullptr;
    PauseProbe* probe = nullptr;
    // Held here because removal goes by the identity of the listener: a test needs this same
    // pointer to take it off again.
    std::shared_ptr<AdsFinishListener> listener;
    // States are kept in the order heard, so comparing the whole list also catches a repeated or
    // extra notice.
    std::vector<AdFinishState> states;
};

// One row of expectations for a network mode, with or without an early close. Fail and None both
// leave the overlay shut and the listener silent; only None puts up the no-ads notice.
struct OutcomeCase {
    const char* name;
    AdsMode mode;
    bool closeEarly;
    bool actionRuns;
    bool overlayOpens;
    bool noticeShown;
    int completedEvents;  // "total_reward" and "ShowBuyCarCompleted"
    int skippedEvents;    // "RewardedAdSkipped"
    std::vector<AdFinishState> states;
};

class RewardedOutcomeTest : public RewardedTest,
                            public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RewardedOutcomeTest, OnlyAnAdvertisementWatchedToTheEndRunsTheAction) {
    const OutcomeCase& c = GetParam();
    SimulatedAdNetwork::SetMode(c.mode);
    int granted = 0;

    facade->ShowRewardedAd("ShowBuyCar", [&] { ++granted; });
    // The close button exists only while the overlay is open, so the test first lets one second of
    // the advertisement run. That is short of the end and must count as a skip.
    if (c.closeEarly) {
        Seconds(1.0);
        ASSERT_TRUE(network().IsOverlayOpen());
        EXPECT_EQ(session->events.PressNamed(AdOverlay::CloseName), PressResult::Pressed);
    }
    FramesUntilIdle();
    // Two more frames give a late or repeated outcome the chance to show up before the counts are
    // read.
    Frames(2);

    EXPECT_EQ(granted, c.actionRuns ? 1 : 0);
    EXPECT_EQ(network().opened(), c.overlayOpens ? 1 : 0);
    EXPECT_EQ(noAdsNotices, c.noticeShown ? 1 : 0);
    EXPECT_EQ(Recorded("total_reward"), c.completedEvents);
    EXPECT_EQ(Recorded("ShowBuyCarCompleted"), c.completedEvents);
    EXPECT_EQ(Recorded("RewardedAdSkipped"), c.skippedEvents);
    EXPECT_EQ(states, c.states);
    // Like a real SDK, the advertisement pauses the app for as long as it covers it, with
    // the game clock stopped, and gives both back when it closes.
    EXPECT_EQ(probe->pauses, c.overlayOpens ? 1 : 0);
    EXPECT_EQ(probe->resumes, c.overlayOpens ? 1 : 0);
    if (c.overlayOpens) {
        // The probe noted the time scale when it was paused. Zero there means that the game clock
        // was already stopped when the pause arrived, an order that pause handlers can rely on.
        EXPECT_EQ(probe->timeScaleAtPause, 0.0f);
    }
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_FALSE(network().IsOverlayOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedOutcomeTest,
    ::testing::Values(OutcomeCase{"Finished",
                                  AdsMode::Ready,
                                  false,
                                  true,
                                  true,
                                  false,
                                  1,
                                  0,
                                  {AdFinishState::ADState_RewardedAdCompleted}},
                      OutcomeCase{"ClosedBeforeTheEnd",
                                  AdsMode::Ready,
                                  true,
                                  false,
                                  true,
                                  false,
                                  0,
                                  1,
                                  {AdFinishState::ADState_RewardedAdSkipped}},
                      OutcomeCase{"ViewerSkips",
                                  AdsMode::Skip,
                                  false,
                                  false,
                                  true,
                                  false,
                                  0,
                                  1,
                                  {AdFinishState::ADState_RewardedAdSkipped}},
                      OutcomeCase{"ShowFails", AdsMode::Fail, false, false, false, false, 0, 0, {}},
                      OutcomeCase{
                          "NothingReady", AdsMode::None, false, false, false, true, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedTest, RunsForItsSecondsOnTheRealClockWhileTheGameStandsStillAndCoversTheGame) {
    SimulatedAdNetwork::Configure(AdsMode::Ready, 2.0f);
    GameObject& canvas = engine().CreateObject("Game.Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& buy = engine().CreateObject("GameManager.MainBuyCar", &canvas.transform());
    // A real button in the middle of the screen lies under the overlay, so the presses below test
    // what covers what and not just a flag.
    buy.AddComponent<UIRect>()->SetFixed({0.5f, 0.5f}, {300, 300});
    buy.AddComponent<UIImage>();
    int bought = 0;
    buy.AddComponent<UIButton>()->AddListener([&] { ++bought; });
    Frame();
    int granted = 0;

    facade->ShowRewardedAd("FreeSpeedUp", [&] { ++granted; });
    Frame();  // the network opens what was asked at its next frame
    ASSERT_TRUE(network().IsOverlayOpen());
    // Game time is noted once the overlay is open and compared exactly afterwards. With the clock
    // frozen no rounding can creep in, so even one frame of game time would fail the test.
    const double gameTimeAtOpen = engine().time().time;
    auto* countdown = engine().Find("AdOverlay.Countdown")->GetComponent<UIText>();
    EXPECT_EQ(countdown->text, "Reward in 2 s");
    EXPECT_EQ(session->events.PressNamed("GameManager.MainBuyCar"), PressResult::Covered);

    const int framesOpen = FramesUntilIdle();

    // Two seconds at sixty frames each give 120 frames, with one frame allowed for where the
    // opening falls. The count goes by real time, since game time stands still.
    EXPECT_NEAR(framesOpen, 120, 1);
    EXPECT_EQ(engine().time().time, gameTimeAtOpen);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(session->events.PressNamed("GameManager.MainBuyCar"), PressResult::Pressed);
    // A total of 1 after two presses proves that the covered press never reached the button and
    // was not kept for later either.
    EXPECT_EQ(bought, 1);
}

// The general reward event is still recorded, so the advertisement counts as watched. With no name
// there is no tag: the action is dropped, no location is logged, and no bare Completed event is
// recorded from an empty prefix.
TEST_F(RewardedTest, AnEmptyEventNameShowsTheAdvertisementButRunsNoAction) {
    int granted = 0;

    facade->ShowRewardedAd("", [&] { ++granted; });
    FramesUntilIdle();

    EXPECT_EQ(network().opened(), 1);
    EXPECT_EQ(network().lastOutcome(), "finished");
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(Recorded("total_reward"), 1);
    EXPECT_EQ(Recorded("Completed"), 0);
    EXPECT_EQ(log.Find(LogLevel::Info, {"AdLocation=>"}), "");
}

// An action kept under its event name could run the first one twice or lose the second. Each
// counter must end at exactly 1, while the event, which does go by name, reaches 2.
TEST_F(RewardedTest, TheSameEventNameWithTwoActionsRunsEachRequestsOwnAction) {
    int first = 0;
    int second = 0;

    facade->ShowRewardedAd("DoSpinLuckyWheel", [&] { ++first; });
    FramesUntilIdle();
    facade->ShowRewardedAd("DoSpinLuckyWheel", [&] { ++second; });
    FramesUntilIdle();

    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Recorded("DoSpinLuckyWheelCompleted"), 2);
    EXPECT_NE(log.Find(LogLevel::Info, {"AdLocation=>DoSpinLuckyWheel,system action=>"}), "");
    EXPECT_NE(log.Find(LogLevel::Info, {"OnRewardedAdCompleted=>DoSpinLuckyWheel"}), "");
}

TEST_F(RewardedTest, ARequestWhileOneIsShowingFindsNothingReadyAndTheFirstKeepsItsAction) {
    int first = 0;
    int second = 0;
    facade->ShowRewardedAd("BonusWatchAdsForReward", [&] { ++first; });
    Frame();
    ASSERT_TRUE(network().IsOverlayOpen());
    // The facade reports not ready as long as an advertisement is open, so the second request
    // takes the same path as an empty network: the notice appears and its action is dropped, not
    // queued. The last placement therefore stays that of the first request.
    EXPECT_FALSE(facade->IsRewardedAdReady());

    facade->ShowRewardedAd("WatchAdsAddDiamonds", [&] { ++second; });
    FramesUntilIdle();

    EXPECT_EQ(noAdsNotices, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(network().lastPlacement(), "BonusWatchAdsForReward");
}

TEST_F(RewardedTest, AFacadeSwitchedOffHearsNoOutcome) {
    int granted = 0;
    facade->ShowRewardedAd("ShowBuyCar", [&] { ++granted; });
    Frame();
    // The facade is disabled after the overlay has opened, so the network still plays to the end
    // and notes its outcome. The facade does not take part: neither the action nor the reward
    // event follows.
    facade->SetEnabled(false);

    FramesUntilIdle();

    EXPECT_EQ(network().lastOutcome(), "finished");
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(Recorded("total_reward"), 0);
}

TEST_F(RewardedTest, TheListenerIsRemovedOnlyByTheSameListener) {
    auto other = std::make_shared<AdsFinishListener>([](AdFinishState) {});
    // This listener was never registered, so removing it must change nothing. The size of 1 after
    // the next advertisement proves that the fixture's own listener is still in place.
    facade->DelAdsFinishedListener(other);
    facade->ShowRewardedAd("ShowBuyCar", [] {});
    FramesUntilIdle();
    ASSERT_EQ(states.size(), 1u);

    facade->DelAdsFinishedListener(listener);
    facade->ShowRewardedAd("ShowBuyCar", [] {});
    FramesUntilIdle();

    EXPECT_EQ(states.size(), 1u);
}

// The facade lives for the whole run: a later scene's copy removes itself and the first
// one keeps answering.
TEST_F(AdsTest, TheFirstFacadeSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    // Both scenes build a facade under the same object name, so loading the second one makes a
    // real duplicate while the first is still alive.
    engine().scenes().Register("First", [](Engine& e, Scene&) {
        e.CreateObject("ReziAdManager").AddComponent<ReziAdManager>();
    });
    engine().scenes().Register("Second", [](Engine& e, Scene&) {
        e.CreateObject("ReziAdManager").AddComponent<ReziAdManager>();
    });
    engine().scenes().LoadSceneNow("First");
    Frame();
    ReziAdManager* first = ReziAdManager::instance();
    ASSERT_NE(first, nullptr);

    // Unlike the first load, this one is only requested here; the two frames let the scene load
    // and the copy remove itself.
    engine().scenes().LoadScene("Second");
    Frames(2);

    EXPECT_EQ(ReziAdManager::instance(), first);
    // The count shows that the copy is really gone from the engine, not merely passed over by
    // instance().
    EXPECT_EQ(engine().FindObjectsOfType<ReziAdManager>().size(), 1u);
    // Kept, but not applied: the game's frame rate cap is the application object's.
    EXPECT_EQ(first->targetFrameRate, 30);
    EXPECT_NE(engine().time().targetFrameRate, 30);
}

}  // namespace
