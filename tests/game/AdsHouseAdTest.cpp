// The house-ad panel: one of our games picked at random while the game clock stands
// still, a store-page button and a close button that both give the clock back and remove
// the panel, and no panel (and no stopped clock) without games to show.
#include <algorithm>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/ui/UIText.h"
#include "platform/headless/RecordingUrlOpener.h"
#include "services/AdOverlay.h"
#include "services/StartupBootstrapAd.h"

namespace {

// Each test has Build make the panel, switches it on with SetActive(true), steps frames and then
// reads the time scale, the recorded links and whether the panel still exists. Build hands the ad
// a RecordingUrlOpener, so a press on the store button leaves its link in `urls` for the test to
// compare. The panel can be destroyed during a test, so tests that check its removal first take a
// Ref from the raw `panel` pointer.
class HouseAdTest : public AdsTest {
protected:
    StartupBootstrapAd& Build(std::vector<OurLocalGameAdAssets> entries) {
        StartupBootstrapAd& ad =
            AdOverlay::BuildHouseAdPanel(engine(), nullptr, std::move(entries));
        ad.urlOpener = &urls;
        panel = ad.bootstrappingAdPanel.get();
        return ad;
    }
    std::vector<OurLocalGameAdAssets> ThreeGames() const {
        return {{"Alpha", "rounded-rect", "https://example.com/alpha"},
                {"Beta", "rounded-rect", "https://example.com/beta"},
                {"Gamma", "rounded-rect", "https://example.com/gamma"}};
    }

    RecordingUrlOpener urls;
    GameObject* panel = nullptr;
};

TEST_F(HouseAdTest, ShowsARandomGameWithTheClockStoppedAndTheStoreButtonOpensItsPage) {
    StartupBootstrapAd& ad = Build(ThreeGames());
    Ref<GameObject> root = panel;
    // The fixture seeds the session's source with 7 as well, so the first draw here matches the
    // panel's pick. This holds only while nothing else draws from the session's source before the
    // panel is switched on.
    SeededRandom replica(7);
    const int expectedIndex = replica.Range(0, 3);

    panel->SetActive(true);
    EXPECT_EQ(engine().time().timeScale, 0.0f);
    EXPECT_EQ(ad.currentAdIndex, expectedIndex);
    EXPECT_EQ(ad.dictIndexForURLs, 3);
    // The clock stops within SetActive itself, but the visible child waits for the next frame.
    EXPECT_FALSE(ad.bootstrappingAdPanelChild->activeSelf());
    Frame();
    EXPECT_TRUE(ad.adIsBeingShown);
    EXPECT_TRUE(ad.bootstrappingAdPanelChild->activeSelf());
    // The list given to Build was moved away, so a new ThreeGames() supplies the expected entry.
    EXPECT_EQ(ad.mainAdTitle->text, ThreeGames()[expectedIndex].appTitle);

    ASSERT_EQ(session->events.PressNamed("StartupBootstrapAd.GoToStorePage"), PressResult::Pressed);
    Frame();

    // This has to stop the test on failure, because the next line reads element 0.
    ASSERT_EQ(urls.urls().size(), 1u);
    EXPECT_EQ(urls.urls()[0], ThreeGames()[expectedIndex].appStorePage);
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    // A Ref tests false once its object is destroyed, which the raw pointer could not show.
    EXPECT_FALSE(root);
}

TEST_F(HouseAdTest, TheCloseButtonRemovesThePanelWithoutOpeningAnything) {
    Build(ThreeGames());
    Ref<GameObject> root = panel;
    panel->SetActive(true);
    Frame();

    ASSERT_EQ(session->events.PressNamed("StartupBootstrapAd.CloseAd"), PressResult::Pressed);
    Frame();

    EXPECT_TRUE(urls.urls().empty());
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_FALSE(root);
}

struct NoShowCase {
    const char* name;
    bool disabled;
    bool withGames;
};

class HouseAdNoShowTest : public HouseAdTest, public ::testing::WithParamInterface<NoShowCase> {};

TEST_P(HouseAdNoShowTest, TheClockIsNeverStoppedAndThePanelGoes) {
    const NoShowCase& c = GetParam();
    StartupBootstrapAd& ad =
        Build(c.withGames ? ThreeGames() : std::vector<OurLocalGameAdAssets>{});
    ad.disableBootstrapper = c.disabled;
    Ref<GameObject> root = panel;
    // Keeps the lowest scale seen after switching on and after each of three frames, so a stop
    // that is undone before the end still fails the test.
    float lowestScale = 1.0f;

    panel->SetActive(true);
    lowestScale = std::min(lowestScale, engine().time().timeScale);
    for (int i = 0; i < 3; ++i) {
        Frame();
        lowestScale = std::min(lowestScale, engine().time().timeScale);
    }

    EXPECT_EQ(lowestScale, 1.0f);
    EXPECT_FALSE(root);
}

// Each case has one reason to show nothing: NoGames leaves the switch alone but passes an empty
// list, while SwitchedOff passes three games.
INSTANTIATE_TEST_SUITE_P(Cases, HouseAdNoShowTest,
                         ::testing::Values(NoShowCase{"NoGames", false, false},
                                           NoShowCase{"SwitchedOff", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAdTest, SwitchedOnTwiceTheStoreButtonStillOpensThePageOnce) {
    Build(ThreeGames());
    panel->SetActive(true);
    panel->SetActive(false);
    // A second activation that added another click handler would make one press record two links.
    panel->SetActive(true);
    Frame();

    ASSERT_EQ(session->events.PressNamed("StartupBootstrapAd.GoToStorePage"), PressResult::Pressed);

    EXPECT_EQ(urls.urls().size(), 1u);
}

TEST_F(HouseAdTest, APanelThatGoesWithItsSceneGivesTheClockBack) {
    engine().scenes().Register("Swing", [](Engine&, Scene&) {});
    engine().scenes().Register("Board", [](Engine&, Scene&) {});
    engine().scenes().LoadSceneNow("Swing");
    // Built after Swing is loaded, so that the panel belongs to the scene that Board replaces.
    Build(ThreeGames());
    panel->SetActive(true);
    Frame();
    // Without a stopped clock here, the final check for 1 would pass without proving anything.
    ASSERT_EQ(engine().time().timeScale, 0.0f);

    engine().scenes().LoadScene("Board");
    Frames(2);

    EXPECT_EQ(engine().time().timeScale, 1.0f);
}

TEST_F(HouseAdTest, OurOwnGamesAreDrawnWithWellFormedStoreLinks) {
    const std::vector<OurLocalGameAdAssets> games = StartupBootstrapAd::OurGames();
    // An empty list would skip the loop and pass unchecked.
    ASSERT_FALSE(games.empty());
    for (const OurLocalGameAdAssets& game : games) {
        EXPECT_FALSE(game.appTitle.empty());
        EXPECT_TRUE(IUrlOpener::IsWellFormed(game.appStorePage)) << game.appStorePage;
    }
}

}  // namespace
