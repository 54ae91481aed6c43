// The second ad network's results forwarded into the main facade, and the services'
// part of the headless dump.
#include <cmath>
#include <memory>
#include <string>

#include "AdsFixture.h"
#include "services/PartnerAdsScript.h"
#include "services/ServicesDump.h"

namespace {

// Feeds results of the partner network straight into PartnerAdsScript and checks what reaches the
// main facade's events and actions, then checks the JSON that the services give for the dump. The
// partner script keeps the current tag and its interstitial subscribers in static members, so a
// test sets the tag before it reports a result. The dump tests read live state, and therefore take
// a copy at each moment they want to compare.
class PartnerAdsTest : public AdsTest {
protected:
    void SetUp() override {
        session->AddAnalytics();
        facade = &session->AddAdFacade();
        partner = engine().CreateObject("PartnerAdsScript").AddComponent<PartnerAdsScript>();
        Frame();
    }
    // Both members are static and outlive the fixture, and the tests store lambdas in them that
    // capture locals by reference. Left in place, they would reach the next test with dangling
    // references.
    void TearDown() override {
        PartnerAdsScript::mAdLocation = nullptr;
        PartnerAdsScript::InterstitialAdCompleted.clear();
    }

    ReziAdManager* facade = nullptr;
    PartnerAdsScript* partner = nullptr;
};

// The first result uses up the tag. The second still counts as a finished reward, so the two
// general events reach 2, but without a tag there is no action to run and no event named after it,
// so those stay at 1.
TEST_F(PartnerAdsTest, AFinishedRewardRunsTheCurrentTagsActionOnce) {
    int granted = 0;
    PartnerAdsScript::mAdLocation = ReziAdManager::MakeTag("BackDoubleCoin", [&] { ++granted; });

    partner->OnShowResult(AdFormat::Rewarded, "rewardedVideo", AdResult::Finished);
    partner->OnShowResult(AdFormat::Rewarded, "rewardedVideo", AdResult::Finished);

    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Recorded("PartnerAdsRewardComplete"), 2);
    EXPECT_EQ(Recorded("total_reward"), 2);
    EXPECT_EQ(Recorded("BackDoubleCoinCompleted"), 1);
}

TEST_F(PartnerAdsTest, SkippedAndFailedRewardsRunNoAction) {
    int granted = 0;
    PartnerAdsScript::mAdLocation = ReziAdManager::MakeTag("RestartMode3Level", [&] { ++granted; });
    partner->OnShowResult(AdFormat::Rewarded, "rewardedVideo", AdResult::Skipped);
    // The tag is set afresh so that the failed result also has an action it could wrongly run,
    // whether or not the skip used up the first.
    PartnerAdsScript::mAdLocation = ReziAdManager::MakeTag("RestartMode3Level", [&] { ++granted; });
    partner->OnShowResult(AdFormat::Rewarded, "rewardedVideo", AdResult::Failed);

    EXPECT_EQ(granted, 0);
    EXPECT_EQ(Recorded("PartnerAdsRewardSkip"), 1);
    EXPECT_EQ(Recorded("RewardedAdSkipped"), 1);
    EXPECT_EQ(Recorded("PartnerAdsRewardComplete"), 0);
}

TEST_F(PartnerAdsTest, AnyInterstitialResultIsACompletedInterstitial) {
    int completed = 0;
    PartnerAdsScript::InterstitialAdCompleted.push_back([&](AdNetworkId network, const AdTag& tag) {
        // A result counts only when it names the partner network and carries an empty tag, so a
        // total of 3 also proves that no interstitial brought a tag along.
        completed += network == AdNetworkId::Partner && !tag ? 1 : 0;
    });

    for (AdResult result : {AdResult::Finished, AdResult::Skipped, AdResult::Failed}) {
        partner->OnShowResult(AdFormat::Interstitial, "video", result);
    }

    EXPECT_EQ(completed, 3);
}

TEST_F(PartnerAdsTest, ReadinessFollowsTheNetworkAndTheGameIdIsTheAndroidOne) {
    EXPECT_TRUE(partner->IsRewardedAdReady("rewardedVideo"));
    SimulatedAdNetwork::SetMode(AdsMode::None);
    EXPECT_FALSE(partner->IsRewardedAdReady("rewardedVideo"));
    EXPECT_FALSE(partner->IsInterstitialAdReady("video"));
    EXPECT_EQ(partner->gameId, partner->andGameID);
}

class DumpTest : public AdsTest {};

TEST_F(DumpTest, TheAdsSectionShowsTheOverlayTheBannerAndTheLastOutcome) {
    // Before the first advertisement the section already exists, with a zero count and a JSON null
    // for the outcome, so a reader of the dump must accept null there.
    EXPECT_EQ(AdsDump()["shown"], 0);
    EXPECT_EQ(AdsDump()["lastOutcome"], nullptr);
    session->AddAnalytics();
    ReziAdManager& facade = session->AddAdFacade();
    facade.bannerAdPosition = 0;
    Frame();

    facade.ShowBannerAd();
    facade.ShowRewardedAd("FlightGetCoinsXTimes", [] {});
    Seconds(1.0);
    nlohmann::json during = AdsDump();
    FramesUntilIdle();
    nlohmann::json after = AdsDump();

    EXPECT_EQ(during["overlay"], true);
    EXPECT_EQ(during["overlayFormat"], "rewarded");
    EXPECT_EQ(during["lastOutcome"], "showing");
    // One second into a five-second advertisement leaves about 4.0. The tolerance of 0.05 s allows
    // for the frames lost to opening and rounding.
    EXPECT_NEAR(during["secondsLeft"].get<double>(), 4.0, 0.05);
    EXPECT_EQ(during["banner"], true);
    EXPECT_EQ(during["bannerEdge"], "top");
    EXPECT_EQ(after["overlay"], false);
    EXPECT_EQ(after["lastPlacement"], "FlightGetCoinsXTimes");
    EXPECT_EQ(after["lastFormat"], "rewarded");
    EXPECT_EQ(after["lastOutcome"], "finished");
    EXPECT_EQ(after["shown"], 1);
    EXPECT_EQ(after["mode"], "ready");

    facade.HideBannerAd();
    EXPECT_EQ(AdsDump()["banner"], false);
    EXPECT_EQ(AdsDump()["bannerEdge"], nullptr);
}

// Challenge adds a default count of 1 and an explicit 2 to make 3. PlayerLv2 is unique, so its
// second call adds nothing. The whole object is compared, so an event recorded by the start-up
// itself would fail the test too.
TEST_F(DumpTest, TheEventsSectionAddsUpTheCountsByName) {
    session->AddAnalytics();
    Frame();
    VivoruDirer::RecordEvent("Challenge", false);
    VivoruDirer::RecordEvent("Challenge", 2, false);
    VivoruDirer::RecordEvent("PlayerLv2", true);
    VivoruDirer::RecordEvent("PlayerLv2", true);

    const nlohmann::json events = EventsDump();

    EXPECT_EQ(events, (nlohmann::json{{"Challenge", 3}, {"PlayerLv2", 1}}));
}

TEST(AdsSettingsTest, ModesParseByNameAndBadLengthsAreRefused) {
    LogCapture log;
    for (AdsMode mode : {AdsMode::Ready, AdsMode::None, AdsMode::Skip, AdsMode::Fail}) {
        AdsMode parsed = AdsMode::Ready;
        ASSERT_TRUE(SimulatedAdNetwork::ParseMode(SimulatedAdNetwork::ModeName(mode), parsed));
        EXPECT_EQ(parsed, mode);
    }
    AdsMode untouched = AdsMode::Skip;
    // Mode names are case-sensitive: the dump writes ready, and the capitalised form is refused. A
    // refused name must leave the output argument as it was.
    EXPECT_FALSE(SimulatedAdNetwork::ParseMode("Ready", untouched));
    EXPECT_FALSE(SimulatedAdNetwork::ParseMode("", untouched));
    EXPECT_EQ(untouched, AdsMode::Skip);

    SimulatedAdNetwork::Configure(AdsMode::None, 3.0f);
    // The mode and the length are judged separately. A negative or NaN length is refused and the
    // earlier 3.0 kept, while the mode in the same call still takes effect, so None becomes Skip.
    SimulatedAdNetwork::Configure(AdsMode::Skip, -1.0f);
    SimulatedAdNetwork::Configure(AdsMode::Skip, std::nanf(""));
    EXPECT_EQ(SimulatedAdNetwork::Mode(), AdsMode::Skip);
    EXPECT_EQ(SimulatedAdNetwork::Seconds(), 3.0f);
    EXPECT_NE(log.Find(LogLevel::Error, {"[Ad Network]"}), "");
    // The settings are static and this test has no fixture, so it puts the usual mode and length
    // back for the tests that follow.
    SimulatedAdNetwork::Configure(AdsMode::Ready, SimulatedAdNetwork::DefaultSeconds);
}

}  // namespace
