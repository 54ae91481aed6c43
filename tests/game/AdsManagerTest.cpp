// The second facade, AdsManager, through AdManagerExtension: unit load state, one-shot
// callbacks settled one frame after the app resumes from a full-screen advertisement,
// the banner that shows only when asked, and the answers without a manager.
#include <string>

#include "AdsFixture.h"
#include "services/AdManagerExtension.h"
#include "services/AdOverlay.h"
#include "services/AdsManager.h"

namespace {

// Exercises AdsManager through the static AdManagerExtension calls, which take a component as the
// caller and find the manager themselves. A request passes callbacks in, the simulated network
// opens the advertisement and pauses the app, and the outcome is delivered after the resume. The
// fixture adds a PauseProbe that serves both as the caller and as the counter of pauses and
// resumes. The manager is not created in the set-up, since tests choose the network mode before it
// loads its units, or run without one.
class AdsManagerTest : public AdsTest {
protected:
    void SetUp() override {
        session->AddAnalytics();
        probe = &session->AddProbe();
        caller = probe;
        Frame();
    }
    // Call this after setting the network mode the manager should load under. The tests that need
    // loaded units run a frame before their first request.
    AdsManager& AddManager() {
        manager = engine().CreateObject("AdsManager").AddComponent<AdsManager>();
        return *manager;
    }

    // Callbacks that note when they ran: the frame, and whether the app had resumed.
    AdManagerExtension::Callback Note(int& runs, int& frame, int& resumesSeen) {
        // The counters are captured by reference, so they must live as long as a frame that could
        // still run the callback. The probe's resume count is copied at the moment of the call,
        // which lets a test tell a callback run during the advertisement from one run after it.
        return [this, &runs, &frame, &resumesSeen] {
            ++runs;
            frame = engine().time().frameCount;
            resumesSeen = probe->resumes;
        };
    }

    PauseProbe* probe = nullptr;
    Component* caller = nullptr;
    AdsManager* manager = nullptr;
};

// completes chooses which of the two callbacks must run; the other must stay silent. opens is
// separate because Skip opens an advertisement and still fails, while Fail and None never open
// one.
struct RewardCase {
    const char* name;
    AdsMode mode;
    bool closeEarly;
    bool completes;
    bool opens;
};

class RewardVideoTest : public AdsManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardVideoTest, TheOutcomeIsSettledOnceOneFrameAfterTheAppResumes) {
    const RewardCase& c = GetParam();
    SimulatedAdNetwork::SetMode(c.mode);
    AddManager();
    Frame();
    // The resume counts start at -1 so that a callback that never ran cannot be taken for one that
    // ran before a resume, which would leave 0.
    int completed = 0, failed = 0, frame = 0, resumesSeen = -1;
    int failFrame = 0, failResumes = -1;

    AdManagerExtension::ExecuteRewardAds(*caller, Note(completed, frame, resumesSeen),
                                         Note(failed, failFrame, failResumes));
    if (c.closeEarly) {
        // One second is enough for the overlay to be open and its close button pressable, yet
        // short of the reward.
        Seconds(1.0);
        ASSERT_EQ(session->events.PressNamed(AdOverlay::CloseName), PressResult::Pressed);
    }
    const int closedAt = engine().time().frameCount + FramesUntilIdle();
    Frames(3);

    EXPECT_EQ(completed, c.completes ? 1 : 0);
    EXPECT_EQ(failed, c.completes ? 0 : 1);
    EXPECT_EQ(network().opened(), c.opens ? 1 : 0);
    if (c.opens) {
        // Settled after the resume, in the frame after the advertisement closed.
        const int settledFrame = c.completes ? frame : failFrame;
        EXPECT_EQ(c.completes ? resumesSeen : failResumes, 1);
        EXPECT_EQ(settledFrame, closedAt + 1);
        EXPECT_EQ(Recorded("Rewarded"), 1);
    }
    // Settling leaves all three flags down and both stored callbacks empty. That is what makes a
    // request one-shot: a later result has no old callback left to run and no old flag to misread.
    EXPECT_FALSE(manager->IsWatchedRewardAds);
    EXPECT_FALSE(manager->IsRewardClosed);
    EXPECT_FALSE(manager->IsRewardValid);
    EXPECT_FALSE(manager->OnCompletedRewardVideo);
    EXPECT_FALSE(manager->OnFailedRewardVideo);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardVideoTest,
    ::testing::Values(RewardCase{"Finished", AdsMode::Ready, false, true, true},
                      RewardCase{"ClosedBeforeTheReward", AdsMode::Ready, true, false, true},
                      RewardCase{"Skipped", AdsMode::Skip, false, false, true},
                      RewardCase{"ShowFails", AdsMode::Fail, false, false, false},
                      RewardCase{"NothingLoaded", AdsMode::None, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The manager loads under None and the mode turns Ready only before the request, so the request
// still fails on the earlier load result. No frame runs before the checks, so both the failure and
// the reload happen inside the call. A null completion callback is accepted.
TEST_F(AdsManagerTest, NothingLoadedFailsInsideTheCallAndStartsAReload) {
    SimulatedAdNetwork::SetMode(AdsMode::None);
    AddManager();
    Frame();
    int failed = 0;

    SimulatedAdNetwork::SetMode(AdsMode::Ready);
    AdManagerExtension::ExecuteRewardAds(*caller, nullptr, [&] { ++failed; });

    EXPECT_EQ(failed, 1);
    EXPECT_NE(log.Find(LogLevel::Info, {"[Ad Manager] Reward Video Is Failed!"}), "");
    // The reload made on the way found one: the next request shows.
    EXPECT_TRUE(AdManagerExtension::IsRewardVideoAvailable(*caller));
}

TEST_F(AdsManagerTest, ACallbackOfASettledRequestNeverRunsAgain) {
    AddManager();
    Frame();
    int completed = 0;
    int failed = 0;
    AdManagerExtension::ExecuteRewardAds(
        *caller, [&] { ++completed; }, [&] { ++failed; });
    FramesUntilIdle();
    // The automatic reload after settling finds nothing and reports a failure.
    SimulatedAdNetwork::SetMode(AdsMode::None);
    Frames(3);
    ASSERT_EQ(completed, 1);
    manager->ShowRewardVideo();  // a further failure notice

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
}

// The availability flag is not cleared when the advertisement closes. It is brought up to date
// when the request settles, so a true value read straight after the close says nothing about the
// reload. The second half switches the reload off and expects the flag to end false.
TEST_F(AdsManagerTest, TheRewardedVideoReloadsAfterSettlingWhenAskedTo) {
    AddManager();
    Frame();
    AdManagerExtension::ExecuteRewardAds(
        *caller, [] {}, [] {});
    FramesUntilIdle();
    EXPECT_TRUE(manager->IsRewardVideoAvailable);  // stale until settled
    Frame();
    Frame();
    EXPECT_TRUE(manager->IsRewardVideoAvailable);  // reloaded

    manager->IsAutoReloadAgain = false;
    AdManagerExtension::ExecuteRewardAds(
        *caller, [] {}, [] {});
    FramesUntilIdle();
    Frames(2);
    EXPECT_FALSE(manager->IsRewardVideoAvailable);
}

struct FullScreenCase {
    const char* name;
    bool video;
};

class FullScreenTest : public AdsManagerTest,
                       public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(FullScreenTest, CompletesAfterTheResumeAndReloads) {
    const bool video = GetParam().video;
    AddManager();
    Frame();
    ASSERT_TRUE(video ? AdManagerExtension::IsVideoAvailable(*caller)
                      : AdManagerExtension::IsFullScreenAvailable(*caller));
    // f2 and r2 only fill the failure callback's remaining parameters; the failure count alone is
    // checked.
    int completed = 0, failed = 0, frame = 0, resumesSeen = -1, f2 = 0, r2 = 0;

    if (video) {
        AdManagerExtension::ExecuteVideoAds(*caller, Note(completed, frame, resumesSeen),
                                            Note(failed, f2, r2));
    } else {
        AdManagerExtension::ExecuteFullScreenAds(*caller, Note(completed, frame, resumesSeen),
                                                 Note(failed, f2, r2));
    }
    // A request opens at the network's next frame, so the current format can be read only after
    // this one. The format is what tells the two units apart, as both record the same Interstitial
    // event.
    Frame();
    EXPECT_EQ(network().currentFormat(),
              video ? AdFormat::VideoInterstitial : AdFormat::Interstitial);
    EXPECT_EQ(completed, 0);
    FramesUntilIdle();
    EXPECT_EQ(completed, 0);  // not before the app has resumed and a frame has passed
    Frames(2);

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(resumesSeen, 1);
    EXPECT_EQ(Recorded("Interstitial"), 1);
    EXPECT_TRUE(video ? AdManagerExtension::IsVideoAvailable(*caller)
                      : AdManagerExtension::IsFullScreenAvailable(*caller));
}

INSTANTIATE_TEST_SUITE_P(Units, FullScreenTest,
                         ::testing::Values(FullScreenCase{"StaticInterstitial", false},
                                           FullScreenCase{"VideoInterstitial", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mode turns to Fail only after the units have loaded, so the manager does try to show. The
// app is never paused here, which means the failure must be reported without waiting for a resume.
TEST_F(AdsManagerTest, AFailedFullScreenShowReportsTheFailure) {
    AddManager();
    Frame();
    SimulatedAdNetwork::SetMode(AdsMode::Fail);
    int completed = 0;
    int failed = 0;

    AdManagerExtension::ExecuteFullScreenAds(
        *caller, [&] { ++completed; }, [&] { ++failed; });
    Frames(3);

    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(probe->pauses, 0);
}

// Loading and showing take separate calls. The first call finds no banner and reloads, which makes
// one available but neither shows it nor records an event; the second shows it at the bottom and
// records once.
TEST_F(AdsManagerTest, ABannerThatHasJustLoadedStaysHiddenUntilTheNextShow) {
    SimulatedAdNetwork::SetMode(AdsMode::None);
    AddManager();
    Frame();
    SimulatedAdNetwork::SetMode(AdsMode::Ready);

    AdManagerExtension::ExecuteBanner(*caller);  // not loaded yet: this call only reloads
    Frame();
    EXPECT_TRUE(manager->IsBannerAvailable);
    EXPECT_FALSE(network().IsBannerShown());
    EXPECT_EQ(Recorded("Banner"), 0);

    AdManagerExtension::ExecuteBanner(*caller);
    Frame();

    EXPECT_TRUE(network().IsBannerShown());
    EXPECT_EQ(network().bannerEdge(), BannerEdge::Bottom);
    EXPECT_EQ(Recorded("Banner"), 1);
    EXPECT_NE(log.Find(LogLevel::Info, {"[Ad Manager] IsBannerAvailable banner show!"}), "");
}

// Four shows are made but three failures counted, because the fourth passes no failure callback
// and must simply return. No frame runs, so the failures are delivered within the calls.
TEST_F(AdsManagerTest, WithoutAManagerTheShowsFailAtOnceAndTheQueriesAnswerNo) {
    int failed = 0;
    int completed = 0;

    AdManagerExtension::ExecuteRewardAds(
        *caller, [&] { ++completed; }, [&] { ++failed; });
    AdManagerExtension::ExecuteVideoAds(
        *caller, [&] { ++completed; }, [&] { ++failed; });
    AdManagerExtension::ExecuteFullScreenAds(
        *caller, [&] { ++completed; }, [&] { ++failed; });
    AdManagerExtension::ExecuteFullScreenAds(*caller, [&] { ++completed; });  // no failure given
    AdManagerExtension::ExecuteBanner(*caller);

    EXPECT_EQ(failed, 3);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(AdManagerExtension::IsRewardVideoAvailable(*caller));
    EXPECT_FALSE(AdManagerExtension::IsVideoAvailable(*caller));
    EXPECT_FALSE(AdManagerExtension::IsFullScreenAvailable(*caller));
    EXPECT_NE(log.Find(LogLevel::Error, {"[Ad Manager] Ad Manager Is Null!"}), "");
}

TEST_F(AdsManagerTest, TheManagerIsFoundInTheSceneWhenNotYetKnown) {
    GameObject& holder = engine().CreateObject("AdsManager");
    // While its object is inactive the manager is not found and the query answers no. Once the
    // object is active the next query succeeds with no frame in between, so the earlier miss is
    // not remembered.
    holder.SetActive(false);
    holder.AddComponent<AdsManager>();
    ASSERT_FALSE(AdManagerExtension::IsRewardVideoAvailable(*caller));

    holder.SetActive(true);

    EXPECT_TRUE(AdManagerExtension::IsRewardVideoAvailable(*caller));
}

}  // namespace
