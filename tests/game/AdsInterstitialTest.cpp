// Interstitials of the main facade: one request in five shows (drawn from the game's
// random source), and the splash interstitial 10 s after start, followed by the banner.
#include <memory>
#include <string>

#include "AdsFixture.h"
#include "engine/GameObject.h"

namespace {

// Checks the facade's interstitial paths by driving a simulated ad network frame by frame and
// reading back three counts: events recorded, advertisements opened, and completions heard by the
// listener. The fixture adds analytics before the facade and runs one frame, so each test starts
// with a running facade. The splash tests build their own facade instead, because the network
// mode, banner position and cover object have to be set before the first frame. Mode changes act
// at the point where they are made, so their place in a test matters.
class InterstitialTest : public AdsTest {
protected:
    void SetUp() override {
        session->AddAnalytics();
        facade = &session->AddAdFacade();
        listener = std::make_shared<AdsFinishListener>([this](AdFinishState state) {
            completed += state == AdFinishState::ADState_InterstitialAdCompleted ? 1 : 0;
        });
        facade->SetAdsFinishedListener(listener);
        Frame();
    }

    ReziAdManager* facade = nullptr;
    std::shared_ptr<AdsFinishListener> listener;
    int completed = 0;
};

// The replica draws once per request, in step with the facade. The test holds only while nothing
// else draws from the engine's random source during the loop; one extra draw would shift the later
// results.
TEST_F(InterstitialTest, OneRequestInFiveShowsAsTheSeededSourceDecides) {
    SimulatedAdNetwork::Configure(AdsMode::Ready, 0.05f);
    // The same stream as the engine's: a request shows exactly when its draw is 80 or more.
    SeededRandom replica(7);
    int expected = 0;
    constexpr int kRequests = 100;

    for (int i = 0; i < kRequests; ++i) {
        expected += replica.Range(0, 100) >= 80 ? 1 : 0;
        facade->ShowInterstitialAd();
        // Each advertisement is finished before the next request, so a request that passes its
        // draw is not turned away because another is still open.
        FramesUntilIdle();
    }

    // Range gives 0 to 99 and 20 of those values pass, so about 20 of 100 requests should show.
    // The bounds keep the equalities below from passing on a stream that never shows or nearly
    // always does.
    EXPECT_GT(expected, 8);
    EXPECT_LT(expected, 35);
    EXPECT_EQ(Recorded("ShowInterstitialAd"), expected);
    EXPECT_EQ(network().opened(), expected);
    EXPECT_EQ(completed, expected);
}

TEST_F(InterstitialTest, NothingIsRecordedWhenNoInterstitialIsReady) {
    SimulatedAdNetwork::SetMode(AdsMode::None);

    for (int i = 0; i < 50; ++i) {
        facade->ShowInterstitialAd();
        FramesUntilIdle();
    }

    EXPECT_EQ(Recorded("ShowInterstitialAd"), 0);
    EXPECT_EQ(network().opened(), 0);
}

struct SplashCase {
    const char* name;
    AdsMode modeAtStart;
    AdsMode modeAtSplash;
    int bannerAdPosition;
    bool splashShows;
    bool bannerShown;
    BannerEdge edge;
};

class SplashTest : public AdsTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(SplashTest, TheSplashComesTenSecondsAfterStartAndTheBannerAfterIt) {
    const SplashCase& c = GetParam();
    SimulatedAdNetwork::SetMode(c.modeAtStart);
    session->AddAnalytics();
    ReziAdManager& facade = session->AddAdFacade();
    facade.bannerAdPosition = c.bannerAdPosition;
    GameObject& cover = engine().CreateObject("SplashCover");
    facade.splashInterstitialAdObj = &cover;

    // The checks straddle the ten-second mark: 9.9 s is just short of it, and the further 0.2 s
    // reaches 10.1 s. The mode changes in between, so a case can differ between loading at the
    // start and showing at the splash.
    Seconds(9.9);
    SimulatedAdNetwork::SetMode(c.modeAtSplash);
    EXPECT_EQ(network().opened(), 0);
    EXPECT_TRUE(cover.activeSelf());
    EXPECT_EQ(Recorded("MainScene"), 0);
    Seconds(0.2);
    FramesUntilIdle();
    Frame();

    EXPECT_EQ(network().opened(), c.splashShows ? 1 : 0);
    EXPECT_EQ(Recorded("ShowSplashInterstitialAd"), c.splashShows ? 1 : 0);
    EXPECT_EQ(Recorded("MainScene"), 1);
    EXPECT_FALSE(cover.activeSelf());
    EXPECT_EQ(network().IsBannerShown(), c.bannerShown);
    if (c.bannerShown) {
        EXPECT_EQ(network().bannerEdge(), c.edge);
        EXPECT_NE(engine().Find("AdBanner.Strip"), nullptr);
    }
}

// NotLoadedAtStart turns ready before the splash is due and still opens none, so readiness at the
// start decides the splash, while the banner does appear. Position 1 means bottom and 0 means top;
// the edge in NothingAtAll is not checked.
INSTANTIATE_TEST_SUITE_P(
    Splash, SplashTest,
    ::testing::Values(SplashCase{"ShownThenBannerAtTheBottom", AdsMode::Ready, AdsMode::Ready, 1,
                                 true, true, BannerEdge::Bottom},
                      SplashCase{"ShownThenBannerAtTheTop", AdsMode::Ready, AdsMode::Ready, 0, true,
                                 true, BannerEdge::Top},
                      SplashCase{"NotLoadedAtStartGoesStraightToTheBanner", AdsMode::None,
                                 AdsMode::Ready, 1, false, true, BannerEdge::Bottom},
                      SplashCase{"NothingAtAll", AdsMode::None, AdsMode::None, 1, false, false,
                                 BannerEdge::Bottom}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterstitialTest, AnInterstitialHidesTheSplashCoverEvenWhenNoneIsReady) {
    GameObject& cover = engine().CreateObject("SplashCover");
    facade->splashInterstitialAdObj = &cover;
    SimulatedAdNetwork::SetMode(AdsMode::None);

    // Ask until one request passes the one-in-five draw.
    for (int i = 0; i < 100 && cover.activeSelf(); ++i) {
        facade->ShowInterstitialAd();
    }

    EXPECT_FALSE(cover.activeSelf());
    EXPECT_EQ(Recorded("ShowInterstitialAd"), 0);
}

}  // namespace
