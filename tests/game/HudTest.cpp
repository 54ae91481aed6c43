// The heads-up display on the running board: the touch box and its reload, the random
// offer with its retry while a car is held, the panel buttons and the interaction gate,
// the hubs, and texts that follow the balances.
#include <algorithm>
#include <any>
#include <vector>

#include "HudFixture.h"
#include "app/MessageManager.h"
#include "app/SceneEnums.h"
#include "app/SoundManager.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/Contains.h"
#include "foundation/LevelData.h"
#include "meta/HudDump.h"

namespace {
// The comparisons are strict, so rectangles that only share an edge do not overlap: one from x 0
// with width 100 and one starting at x 100 give 100 < 100, which is false. The layout test may
// therefore place widgets flush against each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Fills all 20 cells of the 4 by 5 board in the player data. The value is 1, 2 or 3 and changes
// with each step along x or y, so no two neighbouring cells hold the same one: (0,0) gets 1, (1,0)
// gets 2, (2,0) gets 3. Call it before Open, so that the board finds the items when it starts.
void StoreFullBoard() {
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 5; ++y) {
            PlayerData::SaveItemStatic(1 + (x + y) % 3, x, y);
        }
    }
}
}  // namespace

// ---------------------------------------------------------------------------
// Touch box
// ---------------------------------------------------------------------------

TEST_F(HudTest, TouchBoxWaitShrinksOneSecondPerTapAndByItselfWithTime) {
    struct Case {
        const char* name;
        float start;
        double seconds;  // run before tapping
        int taps;
        float left;
    };
    // The wait falls by one for each second and by one for each tap, and stops at zero: "time and
    // a tap" is 8 - 3 - 1 = 4. The eighth tap reaches zero but gives nothing yet, which is why no
    // case here expects a box.
    const std::vector<Case> cases = {
        {"untouched", 8.0f, 0.0, 0, 8.0f},
        {"three taps", 8.0f, 0.0, 3, 5.0f},
        {"eight taps", 8.0f, 0.0, 8, 0.0f},
        {"a tap never goes below zero", 0.5f, 0.0, 1, 0.0f},
        {"half the reload alone", 8.0f, 4.0, 0, 4.0f},
        {"reloaded alone", 8.0f, 8.5, 0, 0.0f},
        {"time and a tap", 8.0f, 3.0, 1, 4.0f},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One open scene serves all cases, so each one overwrites what the case before left of the
        // wait.
        Hud()._CurrentProcessTimeGetReward = c.start;
        Run(c.seconds);
        for (int i = 0; i < c.taps; ++i) {
            ASSERT_EQ(Press("UIGameManager.GetReward"), PressResult::Pressed);
        }
        EXPECT_NEAR(Hud()._CurrentProcessTimeGetReward, c.left, 0.05f);
        EXPECT_EQ(BoxesOnBoard(), 0);
    }
}

// Eight taps use up the eight seconds, one second each. Only a tap that already finds the wait at
// zero gives the box, hence the ninth.
TEST_F(HudTest, NinthQuickTapGivesABoxAndRestartsTheWait) {
    Open();
    for (int i = 0; i < 8; ++i) {
        Press("UIGameManager.GetReward");
    }
    EXPECT_EQ(BoxesOnBoard(), 0);
    Press("UIGameManager.GetReward");
    Frame();
    EXPECT_EQ(BoxesOnBoard(), 1);
    // The wait starts again at 8 with the box, and the frame run just before has already taken a
    // little off it.
    EXPECT_NEAR(Hud()._CurrentProcessTimeGetReward, 8.0f, kFrame * 2);

    // The next box needs the whole wait again.
    Press("UIGameManager.GetReward");
    // This tap only shortens the new wait from about 8 to about 7, so the count of boxes stays at
    // one.
    Frame();
    EXPECT_EQ(BoxesOnBoard(), 1);
}

// A tap with the wait over normally gives a box and restarts the wait. With no free cell it must
// do neither, so the player can claim the box as soon as a place opens.
TEST_F(HudTest, FullBoardTurnsEveryTapIntoTheNoParkingNoticeAndKeepsTheWaitOver) {
    StoreFullBoard();
    Open();
    ASSERT_FALSE(Board().IsFreeIndexGrid());
    // Half a second longer than the full wait of 8, so it is over without a single tap.
    Run(8.5);
    // An exact comparison works because the wait is held at zero instead of running below it.
    ASSERT_EQ(Hud()._CurrentProcessTimeGetReward, 0.0f);
    // Tapping three times shows that a refused tap changes nothing for the next: each one finds
    // the wait at zero and brings the notice.
    for (int i = 0; i < 3; ++i) {
        Press("UIGameManager.GetReward");
        Frame();
        EXPECT_EQ(BoxesOnBoard(), 0);
        EXPECT_EQ(Hud()._CurrentProcessTimeGetReward, 0.0f);
        ASSERT_NE(MessageManager::Instance(), nullptr);
        EXPECT_EQ(MessageManager::Instance()->ShownMessage(),
                  ApplicationLanguage::Text_description_no_more_park);
    }
}

// ---------------------------------------------------------------------------
// Random offer
// ---------------------------------------------------------------------------

class HudOfferTest : public HudTest {
protected:
    // Swaps the two panels an offer can open for counters. As no real panel opens, none closes
    // either, so nothing schedules another offer unless a test calls InvokeRandomOpen itself. The
    // callbacks are set after Open because they belong to the HUD it returns; a test that opens
    // again needs this method again.
    UIGameManager& OpenCounting() {
        UIGameManager& hud = Open();
        hud._Panels.speedUp = [this] { ++speedUpOpened; };
        hud._Panels.bonus = [this] { ++bonusOpened; };
        return hud;
    }
    // Both counts run on through every OpenCounting of one test, so a test that loops has to reset
    // them itself.
    int speedUpOpened = 0;
    int bonusOpened = 0;
};

TEST_F(HudOfferTest, NinetySecondsAfterStartOneCoinTossPicksThePanel) {
    struct Case {
        int toss;
        int speedUp;
        int bonus;
    };
    // A toss of 0 picks the speed-up panel and a toss of 1 the bonus panel.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 1}}) {
        SCOPED_TRACE(c.toss);
        random.tosses = {c.toss};
        OpenCounting();
        // The two runs step across the 90 second mark: nothing at 89.5, one panel by 90.5.
        Run(89.5);
        EXPECT_EQ(speedUpOpened + bonusOpened, 0);
        Run(1.0);
        EXPECT_EQ(speedUpOpened, c.speedUp);
        EXPECT_EQ(bonusOpened, c.bonus);
        // Only a panel closing schedules the next offer.
        EXPECT_FALSE(Hud().IsInvoking(UIGameManager::RandomOpenName));
        // Long enough for two more waits of 90 seconds, so an offer that rescheduled itself would
        // raise the sum above one.
        Run(200.0);
        EXPECT_EQ(speedUpOpened + bonusOpened, 1);
        speedUpOpened = bonusOpened = 0;
    }
}

// An offer that falls due during a drag is put off by ten seconds at a time, here from 90 to 100
// and then to 110, so no panel covers the board while a car is in the player's hand.
TEST_F(HudOfferTest, OfferWaitsInTenSecondStepsWhileACarIsHeld) {
    // The car has to be stored before the board opens, or there would be nothing at cell (0,0) to
    // pick up.
    PlayerData::SaveItemStatic(1, 0, 0);
    random.tosses = {0};
    OpenCounting();
    // Stops five seconds short of the offer, so that the drag has begun before it falls due.
    Run(85.0);
    Vec2 car = BoardAutomation::CellScreenPoint(Board(), 0, 0);
    input.PointerDown(car);
    Frame();
    // Without a real drag the offer would open on time, and the checks below would fail for a
    // misleading reason.
    ASSERT_TRUE(Board()._IsBeginDrag);

    Run(6.0);  // 91 s: the offer came and waits
    EXPECT_EQ(speedUpOpened, 0);
    EXPECT_TRUE(Hud().IsInvoking(UIGameManager::RandomOpenName));
    Run(10.0);  // 101 s: the car is still held
    EXPECT_EQ(speedUpOpened, 0);
    // The held car is checked before the coin is tossed, so waiting uses up no toss.
    EXPECT_EQ(random.tossesAsked, 0);

    input.PointerUp(car);
    Frame();
    Run(3.0);  // released at 101 s; the retry at 110 s finds no car held
    EXPECT_EQ(speedUpOpened, 0);
    // This brings the clock to about 112 seconds, past the retry at 110.
    Run(8.0);
    EXPECT_EQ(speedUpOpened, 1);
    // Three tries, at 90, 100 and 110 seconds, cost one toss in total.
    EXPECT_EQ(random.tossesAsked, 1);
}

// Unlike a held car, a closed gate does not put the offer off: the offer is spent, and opening the
// gate later does not bring it back.
TEST_F(HudOfferTest, SpeedUpOfferWhileTheGateIsClosedOpensNothingAndEndsTheOffers) {
    random.tosses = {0};
    OpenCounting();
    Bus().PostEvent(ActionEnums::ActionID::SetStateInteractUI, false);
    Run(91.0);
    EXPECT_EQ(speedUpOpened, 0);
    EXPECT_FALSE(Hud().IsInvoking(UIGameManager::RandomOpenName));
    Bus().PostEvent(ActionEnums::ActionID::SetStateInteractUI, true);
    Run(200.0);
    EXPECT_EQ(speedUpOpened, 0);

    // A panel closing starts the offers again.
    Hud().InvokeRandomOpen();
    // Set again so that the second offer also picks the speed-up panel, whatever the first one
    // took from the list.
    random.tosses = {0};
    // InvokeRandomOpen starts a full wait of 90 seconds, counted from the call.
    Run(90.5);
    EXPECT_EQ(speedUpOpened, 1);
}

// The panel the player opened takes the place of the coming offer, so a second one does not pop up
// on top of it or soon after.
TEST_F(HudOfferTest, OpeningTheSpeedUpPanelByHandCancelsThePendingOffer) {
    OpenCounting();
    Run(30.0);
    ASSERT_EQ(Press("UIGameManager.OpenSpeedUp"), PressResult::Pressed);
    EXPECT_EQ(speedUpOpened, 1);
    EXPECT_FALSE(Hud().IsInvoking(UIGameManager::RandomOpenName));
    // The clock now stands at 150 seconds, well past the 90 at which the cancelled offer would
    // have come.
    Run(120.0);
    // The single opening is the one made by hand; the sum would also catch an offer that picked
    // the bonus panel.
    EXPECT_EQ(speedUpOpened + bonusOpened, 1);
}

// ---------------------------------------------------------------------------
// Panel buttons and the interaction gate
// ---------------------------------------------------------------------------

TEST_F(HudTest, PanelButtonsOpenTheirPanelOnlyWhileInteractionIsAllowed) {
    UIGameManager& hud = Open();
    std::vector<std::string> opened;
    // Makes a callback that notes its panel's name. It keeps a reference to the local list, so the
    // buttons may be pressed only while this test body runs.
    auto record = [&opened](const char* name) {
        return [&opened, name] { opened.push_back(name); };
    };
    hud._Panels.shop = record("shop");
    hud._Panels.speedUp = record("speedUp");
    hud._Panels.tradeCoca = record("tradeCoca");
    hud._Panels.diamondsShop = record("diamondsShop");
    hud._Panels.wheelLucky = record("wheelLucky");
    hud._Panels.settings = record("settings");
    hud._Panels.mission = record("mission");
    // Pairs each button with the name its panel notes, so a button wired to the wrong panel shows
    // up by name.
    const std::vector<std::pair<std::string, std::string>> buttons = {
        {"UIGameManager.OpenShop", "shop"},
        {"UIGameManager.OpenSpeedUp", "speedUp"},
        {"UIGameManager.OpenTradeCoca", "tradeCoca"},
        {"UIGameManager.OpenDiamondsShop", "diamondsShop"},
        {"UIGameManager.OpenWheelLucky", "wheelLucky"},
        {"UIGameManager.OpenSettings", "settings"},
        {"UIGameManager.OpenMission", "mission"},
    };

    Bus().PostEvent(ActionEnums::ActionID::SetStateInteractUI, false);
    for (const auto& [button, panel] : buttons) {
        // Pressed only means that the button took the click. The gate is checked behind the
        // button, so the proof that nothing opened is the empty list below.
        EXPECT_EQ(Press(button), PressResult::Pressed) << button;
    }
    EXPECT_TRUE(opened.empty());

    Bus().PostEvent(ActionEnums::ActionID::SetStateInteractUI, true);
    for (const auto& [button, panel] : buttons) {
        // Emptied before each press, so the comparison proves that the button opened its own
        // panel, once, and no other.
        opened.clear();
        EXPECT_EQ(Press(button), PressResult::Pressed) << button;
        EXPECT_EQ(opened, std::vector<std::string>{panel}) << button;
    }
}

TEST_F(HudTest, ButtonsClickOnlyWhenTheyMayActAndTheTouchBoxTapsItsOwnSound) {
    using SoundId = AudioEnums::SoundId;
    Open();
    // Cleared after Open, so that sounds played while the scene starts are not counted.
    SoundManager::ClearPlayLog();
    Bus().PostEvent(ActionEnums::ActionID::SetStateInteractUI, false);
    Press("UIGameManager.OpenShop");
    Press("UIGameManager.OpenSettings");
    // A button stopped by the gate stays silent too; a click without a panel would feel like a
    // broken button.
    EXPECT_EQ(SoundManager::PlayCount(SoundId::TapOnButton), 0);

    Bus().PostEvent(ActionEnums::ActionID::SetStateInteractUI, true);
    Press("UIGameManager.OpenShop");
    Press("UIGameManager.OpenSettings");
    EXPECT_EQ(SoundManager::PlayCount(SoundId::TapOnButton), 2);

    // The touch box adds one to its own sound and leaves the button sound at the two presses
    // above.
    Press("UIGameManager.GetReward");
    EXPECT_EQ(SoundManager::PlayCount(SoundId::TapOnCraft), 1);
    EXPECT_EQ(SoundManager::PlayCount(SoundId::TapOnButton), 2);
}

// A panel without a callback must be skipped quietly: the press goes through, no error is logged
// and the board still accepts touches.
TEST_F(HudTest, ButtonOfAPanelTheBuildLacksDoesNothing) {
    UIGameManager& hud = Open();
    // Empties every panel callback at once, including those that Open may have filled.
    hud._Panels = {};
    for (const char* button :
         {"UIGameManager.OpenShop", "UIGameManager.OpenWheelLucky", "UIGameManager.OpenMission",
          "UIGameManager.OpenTradeCoca", "UIGameManager.OpenDiamondsShop"}) {
        EXPECT_EQ(Press(button), PressResult::Pressed) << button;
    }
    Frame();
    EXPECT_TRUE(log.Find(LogLevel::Error, {""}).empty());
    EXPECT_TRUE(Board()._IsTouchReady);
}

// The gate holds back the panel buttons but not the touch box: one tap still takes the wait from 8
// to 7.
TEST_F(HudTest, GateClosedByTheTutorialStillLetsTheTouchBoxWork) {
    Open();
    Bus().PostEvent(ActionEnums::ActionID::SetStateInteractUI, false);
    Press("UIGameManager.GetReward");
    EXPECT_NEAR(Hud()._CurrentProcessTimeGetReward, 7.0f, 0.05f);
}

// ---------------------------------------------------------------------------
// Hubs and fly-to points
// ---------------------------------------------------------------------------

TEST_F(HudTest, CoinHubReplacesTheLevelHubWhileAPanelIsOpen) {
    PlayerData::Coins = 0;
    UIGameManager& hud = Open();
    EXPECT_TRUE(hud._TransformHubLevel->activeSelf());
    EXPECT_FALSE(hud._TransformHubCoin->activeSelf());

    // No event is posted after this change, so the text checked below must have been written by
    // EnableHubCoins itself.
    PlayerData::Coins = 4321.0;
    hud.EnableHubCoins();
    EXPECT_FALSE(hud._TransformHubLevel->activeSelf());
    EXPECT_TRUE(hud._TransformHubCoin->activeSelf());
    EXPECT_EQ(hud._TextCoinsHub->text, "4321");

    // While it shows, the hub follows the coins too.
    PlayerData::Coins = 5000.0;
    // This time only the event can bring the new amount, as the hub is already showing.
    Bus().PostEvent(ActionEnums::ActionID::RefreshUICoins);
    EXPECT_EQ(hud._TextCoinsHub->text, "5000");

    hud.EnableHubLevel();
    EXPECT_TRUE(hud._TransformHubLevel->activeSelf());
    EXPECT_FALSE(hud._TransformHubCoin->activeSelf());
    // The flag has to fall together with the hub, because it records which of the two hubs is in
    // use.
    EXPECT_FALSE(hud._IsEnableHubCoins);
}

// Rewards fly to these points, so each must land inside the screen area of its counter. The areas
// are given in pixels of the 1080 by 1920 screen, with y growing downwards.
TEST_F(HudTest, FlyToPointsLieOnTheirCountersOnScreen) {
    UIGameManager& hud = Open();
    struct Case {
        const char* name;
        Vec3 world;
        Vec2 screenMin;
        Vec2 screenMax;
    };
    // The coin point is asked for while the level hub is showing, so it must be right even when
    // the coin hub is hidden.
    const std::vector<Case> cases = {
        {"diamonds", hud.GetPositionHubDiamonds(), {495, 0}, {745, 150}},
        {"coca", hud.GetPositionHubCoca(), {775, 0}, {1025, 150}},
        {"experience", hud.GetPositionHubExp(), {20, 0}, {150, 150}},
        {"touch box", hud.GetPositionTouchBox(), {900, 1350}, {1080, 1530}},
        {"coins", hud.GetPositionHubCoins(), {730, 150}, {1080, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 at = BoardAutomation::WorldToScreen(c.world);
        EXPECT_GE(at.x, c.screenMin.x);
        EXPECT_LE(at.x, c.screenMax.x);
        EXPECT_GE(at.y, c.screenMin.y);
        EXPECT_LE(at.y, c.screenMax.y);
    }
    // A merge's star flies to the level counter.
    Vec3 star = Board().GetPositionHubExp();
    // Only x and y are compared, since they decide where the star lands on screen; depth is left
    // open.
    EXPECT_NEAR(star.x, hud.GetPositionHubExp().x, 1e-4f);
    EXPECT_NEAR(star.y, hud.GetPositionHubExp().y, 1e-4f);
}

// ---------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------

TEST_F(HudTest, BalanceTextsFollowTheirEventsWithUnits) {
    struct Case {
        double coins;
        int coinUnit;
        int diamonds;
        double coca;
        int cocaUnit;
        const char* coinsText;
        const char* diamondsText;
        const char* cocaText;
    };
    // The unit number chooses the suffix: 0 none, 1 K, 2 M, 5 aa, 6 ab. Without a unit the
    // fraction is dropped, so 950.4 reads 950. With one, a whole number stays short (3M) and
    // others get three decimals (12.346K). 999.9996 rounds up to 1000.000aa and does not move on
    // to the next unit.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0, "0", "0", "0"},
        {950.4, 0, 7, 12.0, 0, "950", "7", "12"},
        {12.3456, 1, 250, 3.0, 2, "12.346K", "250", "3M"},
        {999.9996, 5, 123456, 1.0, 6, "1000.000aa", "123456", "1ab"},
    };
    UIGameManager& hud = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coinsText);
        PlayerData::Coins = c.coins;
        PlayerData::CoinUnit = c.coinUnit;
        PlayerData::Diamonds = c.diamonds;
        PlayerData::Coca = c.coca;
        PlayerData::CocaUnit = c.cocaUnit;
        // Each text listens to an event of its own, so all three have to be posted before the
        // texts are read.
        Bus().PostEvent(ActionEnums::ActionID::RefreshUICoins);
        Bus().PostEvent(ActionEnums::ActionID::RefreshUIDiamonds);
        Bus().PostEvent(ActionEnums::ActionID::RefreshUICoca);
        EXPECT_EQ(hud._TextCoins->text, c.coinsText);
        EXPECT_EQ(hud._TextDiamonds->text, c.diamondsText);
        EXPECT_EQ(hud._TextCoca->text, c.cocaText);
    }
}

// With true the HUD only marks the animation as running and leaves the old amount standing. The
// plain refresh event then writes the new one.
TEST_F(HudTest, AnimatedCoinRefreshWaitsForTheCoinsToLand) {
    UIGameManager& hud = Open();
    std::string before = hud._TextCoins->text;
    PlayerData::Coins += 500.0;
    hud.UpdateTextCoins(true);
    EXPECT_EQ(hud._TextCoins->text, before);
    EXPECT_TRUE(hud._IsRunningAnimation);
    Bus().PostEvent(ActionEnums::ActionID::RefreshUICoins);
    EXPECT_NE(hud._TextCoins->text, before);
}

TEST_F(HudTest, ExperienceBarFillsTowardsTheNextLevelOrShowsMax) {
    UIGameManager& hud = Open();
    struct Case {
        int exp;
        int need;
        const char* text;
        float fill;
    };
    // A need of zero or less means that there is no next level: the text is MAX and the bar is
    // full, with no division by the need. Otherwise the bar shows the share, 3 / 10 = 0.3.
    for (const Case& c : {Case{3, 10, "3/10", 0.3f}, Case{0, 25, "0/25", 0.0f},
                          Case{40, 0, "MAX", 1.0f}, Case{5, -1, "MAX", 1.0f}}) {
        SCOPED_TRACE(c.text);
        PlayerData::Exp = c.exp;
        Contains::ExpNeedReach = c.need;
        hud.UpdateTextExp();
        EXPECT_EQ(hud._TextExp->text, c.text);
        Run(0.25);  // the bar's 0.2 s fill
        EXPECT_NEAR(hud._LevelProcess->fillAmount, c.fill, 1e-4f);
    }
}

TEST_F(HudTest, ProfitAndChallengeLabelsFollowTheLanguage) {
    // Stored before Open, so the HUD finds level 7 when it starts.
    store.SetInt("CarChallengeLevel", 7);
    UIGameManager& hud = Open();
    // The language changes while the HUD is open, so the labels must be rewritten on the spot,
    // keeping the level and the profit inside the new wording.
    ASSERT_TRUE(ApplicationLanguage::ChangeLanguage("en"));
    EXPECT_EQ(hud._text_Level->text, "Lv. 7");
    EXPECT_EQ(hud._Text_Challenge->text, "Challenge");
    EXPECT_EQ(hud._text_Mode1->text, "Sky Swing");
    EXPECT_EQ(hud._TextProfitPerSec->text, "0/sec");

    ASSERT_TRUE(ApplicationLanguage::ChangeLanguage("de"));
    EXPECT_EQ(hud._text_Level->text, "Level 7");
    EXPECT_EQ(hud._Text_Challenge->text, "Rennen");
    EXPECT_EQ(hud._TextProfitPerSec->text, "0/Sek.");
}

TEST_F(HudTest, ChallengeLevelReadsOneWhenNothingIsStoredOrThePayloadIsMissing) {
    UIGameManager& hud = Open();
    ASSERT_TRUE(ApplicationLanguage::ChangeLanguage("en"));
    EXPECT_EQ(hud._text_Level->text, "Lv. 1");
    // The event's payload is the level to show, so the label reads 4 although nothing is stored.
    Bus().PostEvent(ActionEnums::ActionID::RefreshLanguage, 4);
    EXPECT_EQ(hud._text_Level->text, "Lv. 4");
    // Without a payload the label goes back to 1; it does not keep the 4 from the event before.
    Bus().PostEvent(ActionEnums::ActionID::RefreshLanguage);
    EXPECT_EQ(hud._text_Level->text, "Lv. 1");
}

// The number replaces {0} wherever it stands in the text. If the placeholder is gone, the number
// is put in front, so "/sec" with 3 still reads 3/sec.
TEST_F(HudTest, FormatKeepsTheNumberWhenATranslationLostItsPlaceholder) {
    EXPECT_EQ(UIGameManager::FormatProfitPerSec("{0}/sec", "1.500K"), "1.500K/sec");
    EXPECT_EQ(UIGameManager::FormatProfitPerSec("每秒{0}", "3"), "每秒3");
    EXPECT_EQ(UIGameManager::FormatProfitPerSec("/sec", "3"), "3/sec");
}

TEST_F(HudTest, DumpShowsTheTextsOnScreen) {
    PlayerData::Diamonds = 42;
    // Saved as well as set, so the opening scene cannot replace the 42 with an older stored value.
    PlayerData::SaveDiamonds();
    Open();
    nlohmann::json dump = HudDump::Dump();
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["texts"]["diamonds"], "42");
    EXPECT_EQ(dump["texts"]["level"], std::to_string(PlayerData::Level));
    EXPECT_EQ(dump["hub"], "level");
    // The first offer is scheduled when the scene starts, so it is already pending here.
    EXPECT_TRUE(dump["randomOfferPending"].get<bool>());
    // The price comes from the game data, so the test asks only that there is one.
    EXPECT_FALSE(dump["texts"]["buyPrice"].get<std::string>().empty());
}

TEST_F(HudTest, EndingTheSceneRemovesEveryListener) {
    Open();
    // Loads the board scene again, which ends the first HUD together with whatever it had
    // registered on the bus.
    engine->scenes().LoadSceneNow(BoardScene::kName);
    Frame();
    // The new scene's HUD is the only one that hears the bus: no stale callback runs.
    PlayerData::Diamonds = 9;
    Bus().PostEvent(ActionEnums::ActionID::RefreshUIDiamonds);
    EXPECT_EQ(Hud()._TextDiamonds->text, "9");
    EXPECT_TRUE(log.Find(LogLevel::Error, {"UI Game Manager"}).empty());
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

class HudLayoutTest : public HudTest {
protected:
    // Every shown button, and the named labels, on screen, apart from each other and clear
    // of the trash can, at every board size.
    void ExpectApartAtEveryBoardSize(size_t expectedButtons,
                                     const std::vector<std::string>& labels) {
        // No board has this size, so the first row is always tried. Later rows are skipped while
        // the size stays the same: sizes 5, 5, 6 would open the first and third row.
        int lastSize = -1;
        for (const LevelProperty& row : GameData::Assets().levelData._LevelProperties) {
            if (row.MaxItem == lastSize) {
                continue;
            }
            lastSize = row.MaxItem;
            SCOPED_TRACE("level " + std::to_string(row.Level));
            // The level decides the board size, so it is set and saved before the scene opens.
            PlayerData::Level = row.Level;
            PlayerData::SaveLevel();
            Open();

            // The trash picture stands on its position, 0.9 of a cell wide and tall.
            Vec2 foot = BoardAutomation::WorldToScreen(Board().GetPositionTrash());
            const float side = BoardScene::CellWidth * 0.9f * 100.0f;
            // The position is the middle of the picture's bottom edge and y grows downwards, so
            // the top lies one side above it: a foot at (540, 1800) with side 100 gives a
            // rectangle from (490, 1700).
            Rect trash{foot.x - side * 0.5f, foot.y - side, side, side};

            std::vector<WidgetInfo> boxes;
            size_t buttons = 0;
            for (const WidgetInfo& w : events->Snapshot()) {
                if (w.kind == "button") {
                    boxes.push_back(w);
                    ++buttons;
                }
            }
            // Checked before the geometry, because a missing button could not overlap anything and
            // would go unnoticed. A failure here leaves only this helper, at the first board size
            // that is wrong.
            ASSERT_EQ(buttons, expectedButtons);
            for (const WidgetInfo& w : events->Snapshot()) {
                if (std::find(labels.begin(), labels.end(), w.name) != labels.end()) {
                    boxes.push_back(w);
                }
            }
            // A label that is misspelled or hidden would drop out silently; the total exposes it.
            ASSERT_EQ(boxes.size(), expectedButtons + labels.size());
            for (size_t i = 0; i < boxes.size(); ++i) {
                const Rect& a = boxes[i].rect;
                SCOPED_TRACE(boxes[i].name);
                EXPECT_GE(a.x, 0.0f);
                EXPECT_GE(a.y, 0.0f);
                EXPECT_LE(a.x + a.width, 1080.0f);
                EXPECT_LE(a.y + a.height, 1920.0f);
                EXPECT_FALSE(Overlap(a, trash));
                // Starting after i compares each pair once and never a box with itself: 15 boxes
                // make 105 pairs.
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    EXPECT_FALSE(Overlap(a, boxes[j].rect)) << boxes[j].name;
                }
            }
        }
    }
};

TEST_F(HudLayoutTest, ButtonsStayOnScreenApartAndClearOfTheTrashCanAtEveryBoardSize) {
    // The challenge buttons stay hidden while their scenes are not in the build.
    ExpectApartAtEveryBoardSize(9u, {});
}

TEST_F(HudLayoutTest, WithEveryChallengeBuiltTheirButtonsAndNamesStayApart) {
    using SceneID = SceneEnums::SceneID;
    for (SceneID id : {SceneID::ChallengeMain, SceneID::Mode2, SceneID::Mode3}) {
        // The HUD shows a challenge button only if its scene is registered, so a builder that does
        // nothing is enough. It must happen before the board opens. Three scenes raise the nine
        // buttons to twelve.
        engine->scenes().Register(SceneEnums::GetSceneString(id), [](Engine&, Scene&) {});
    }
    ExpectApartAtEveryBoardSize(12u, {"Hud.ChallengeLabel", "Hud.Mode1Label", "Hud.Mode3Label"});
}

// Follows the entry from hidden to used: no button without the scene, then a button with a
// translated name, then the change to the scene itself.
TEST_F(HudTest, TheZigzagEntryShowsWithItsSceneNamedInTheLanguageAndLeavesForIt) {
    const std::string zigzag = SceneEnums::GetSceneString(SceneEnums::SceneID::Mode3);
    Open();
    EXPECT_EQ(Press("GameManager.OpenMode3"), PressResult::Hidden);

    // The object made here marks that the scene was really built, not just named as the active
    // one.
    engine->scenes().Register(zigzag, [](Engine& e, Scene&) { e.CreateObject("Zigzag.Here"); });
    // The board is loaded anew so that a fresh HUD starts with the scene registered.
    engine->scenes().LoadSceneNow(BoardScene::kName);
    Frame();
    ASSERT_TRUE(ApplicationLanguage::ChangeLanguage("en"));
    EXPECT_EQ(Hud()._text_Mode3->text, "Zig-Zag");
    ASSERT_TRUE(ApplicationLanguage::ChangeLanguage("ru"));
    EXPECT_EQ(Hud()._text_Mode3->text, "Зигзаг");

    ASSERT_EQ(Press("GameManager.OpenMode3"), PressResult::Pressed);
    // Gives the change of scene time to finish before the active scene is read.
    Run(1.0);
    EXPECT_EQ(engine->scenes().GetActiveScene().name, zigzag);
    EXPECT_NE(engine->Find("Zigzag.Here"), nullptr);
}
