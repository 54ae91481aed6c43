// The swing challenge in-process: the reward formula, one booking per flight, the claim's
// single batch, and the look shop's purse as the save holds it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "foundation/FlightHandBack.h"
#include "foundation/PlayerData.h"
#include "platform/SeededRandom.h"
#include "platform/bullet/BulletPhysicsWorld.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/memory/MemoryPreferenceStore.h"
#include "swing/GameController.h"
#include "swing/GameVariables.h"
#include "swing/PlayerControllerSwing.h"
#include "swing/PlayerSelectCanvas.h"
#include "swing/SwingReward.h"
#include "swing/SwingScene.h"
#include "swing/UIManagerSwing.h"

namespace {

struct RewardCase {
    int level;
    int d;
    int reward;
};

class SwingRewardTable : public ::testing::TestWithParam<RewardCase> {};

// The rows pin the edges of the curve. Zero and negative heights give 0. At level 1 the reward
// climbs to 1394 at 1799, jumps to 1800 at 1800 and stays there at 5000, so a change that smooths
// out the jump or drops the cap fails here.
TEST_P(SwingRewardTable, FollowsTheMixedPrecisionCurve) {
    const RewardCase c = GetParam();
    EXPECT_EQ(SwingReward::ForHeight(c.d, c.level), c.reward) << "L=" << c.level << " d=" << c.d;
}

// The single-precision steps matter: plain doubles give 111 for (37, 127) and 64 for (18, 42).
INSTANTIATE_TEST_SUITE_P(Heights, SwingRewardTable,
                         ::testing::Values(RewardCase{1, 0, 0}, RewardCase{1, -5, 0},
                                           RewardCase{1, 1, 45}, RewardCase{1, 1000, 836},
                                           RewardCase{1, 1799, 1394}, RewardCase{1, 1800, 1800},
                                           RewardCase{1, 5000, 1800}, RewardCase{37, 127, 112},
                                           RewardCase{18, 42, 65}, RewardCase{0, 1, 43},
                                           RewardCase{0, 1000, 817}, RewardCase{0, 1799, 1362}));

// Checks the crossing from both sides: 278 must stay under 120 and 279 must reach it. 120 is also
// the amount the claim test below finds stored for a flight of 300.
TEST(SwingReward, WithLevelZeroTheFullWindowStartsAt279Metres) {
    EXPECT_LT(SwingReward::ForHeight(278, 0), 120);
    EXPECT_GE(SwingReward::ForHeight(279, 0), 120);
}

TEST(SwingSpeedFactor, ShortRopesSwingFastAndBeyondTheTableTheFactorStays) {
    EXPECT_FLOAT_EQ(PlayerControllerSwing::SpeedFactor(0.4f, 1.0f), 3.0f);
    EXPECT_FLOAT_EQ(PlayerControllerSwing::SpeedFactor(10.9f, 1.0f), 0.55f);
    EXPECT_FLOAT_EQ(PlayerControllerSwing::SpeedFactor(11.0f, 0.85f), 0.85f);
}

// One swing scene on an in-memory save, with the Bullet world and 1/60 s frames.
class SwingSession : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    SwingSession()
        : clock(DateTime::FromFields(2026, 1, 1, 0, 0, 0)),
          random(3),
          physics(world),
          engine(std::make_unique<Engine>(Engine::Services{&clock, &random, &store})),
          inputSystem(input) {
        // PlayerData and GameVariables are static and shared by all tests in the process. The
        // store must be bound before Load reads from it, and the reset removes whatever an earlier
        // test left behind.
        PlayerData::Bind(&store);
        PlayerData::Load();
        GameVariables::Reset();
        engine->AddSystem(inputSystem);
        events = std::make_unique<EventSystem>(*engine, input);
        engine->AddSystem(*events);
        engine->AddSystem(physics);
        // Registering only makes the scenes known to the engine; each test loads the one it needs.
        SwingScene::Register(*engine);
    }
    ~SwingSession() override {
        // The order matters. The engine shuts down while its systems are still attached, then the
        // systems are detached before they are destroyed. The event system goes before the engine
        // it was built on.
        engine->Shutdown();
        engine->RemoveSystem(physics);
        engine->RemoveSystem(*events);
        engine->RemoveSystem(inputSystem);
        events.reset();
        engine.reset();
        GameVariables::Reset();
        GameVariables::gameHasStarted = false;
        // The store dies with the fixture, so the static player data must let go of it here or it
        // would keep a dangling pointer into the next test.
        PlayerData::Bind(nullptr);
        PlayerData::HasFlightTime = false;
    }
    // Rounds to whole frames, so 2.5 s is 150 frames and 0.1 s is 6. The manual clock is moved by
    // the same step after each frame to keep wall time and frame time together.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            input.BeginFrame();
            engine->Frame(kFrame);
            clock.Advance(kFrame);
        }
    }
    // Lets the scene run for 90 frames and then sets the start flag directly instead of playing
    // through a start input. Tests set their scores after this call, so loading the scene cannot
    // overwrite them.
    GameController& OpenFlight() {
        engine->scenes().LoadSceneNow(SwingScene::kName);
        Run(1.5);
        GameVariables::gameHasStarted = true;
        return *engine->FindObjectOfType<GameController>(true);
    }

    // Members are built in declaration order, whatever the initializer list says. The store, clock
    // and random stream must stand above the engine, which receives their addresses, and the input
    // above the input system.
    MemoryPreferenceStore store;
    ManualClock clock;
    SeededRandom random;
    BulletPhysicsWorld world;
    PhysicsSystem physics;
    std::unique_ptr<Engine> engine;
    ScriptedInput input;
    InputSystem inputSystem;
    std::unique_ptr<EventSystem> events;
};

TEST_F(SwingSession, AClearFollowedByACrashBooksTheFlightOnce) {
    GameController& gc = OpenFlight();
    PlayerControllerSwing& ship = *engine->FindObjectOfType<PlayerControllerSwing>(true);
    GameVariables::playerGemScore = 4;
    GameVariables::playerDistanceVar = 37;

    // Three endings arrive for one flight: clear, crash, clear. The first one decides the outcome,
    // and the later ones must not raise the round count above 1.
    gc.ClearedAllObstacles();
    // The vehicle coasts on after a clear and may still touch an anchor.
    ship.CollideWithObstacle();
    gc.ClearedAllObstacles();
    // The game-over panel does not have to appear at once, so 150 frames pass before it is
    // checked.
    Run(2.5);

    EXPECT_EQ(gc.outcome(), GameController::Outcome::Cleared);
    EXPECT_EQ(store.GetInt("totalRoundsPlayed", 0), 1);
    EXPECT_EQ(store.GetInt("highestGemScore", 0), 4);
    EXPECT_EQ(store.GetInt("farthestDistance", 0), 37);
    EXPECT_EQ(GameVariables::playerHighestGemScore, 4);
    UIManagerSwing& ui = *UIManagerSwing::Instance();
    EXPECT_TRUE(ui.IsGameOverShown());
    EXPECT_EQ(ui.rewardData, SwingReward::ForHeight(37, PlayerData::LastLevelUnlocked));
}

TEST_F(SwingSession, TheClaimStoresGemsMarkAndWindowTogether) {
    GameController& gc = OpenFlight();
    GameVariables::playerGemScore = 6;
    GameVariables::playerDistanceVar = 300;
    engine->FindObjectOfType<PlayerControllerSwing>(true)->CollideWithObstacle();
    Run(2.5);
    ASSERT_EQ(gc.outcome(), GameController::Outcome::Crashed);

    UIManagerSwing::Instance()->GetCoins();
    // One claim must leave all three values in the save: the mark, the 6 gems and the 120 for the
    // window. With only some of them stored, the board would hand back an incomplete flight.
    EXPECT_EQ(store.GetInt(FlightHandBack::ClaimedKey, 0), 1);
    EXPECT_EQ(store.GetInt(FlightHandBack::GemsKey, 0), 6);
    EXPECT_EQ(store.GetInt("PlayerTotalTimeFlightMultiRewardCoins", 0), 120);
    EXPECT_TRUE(FlightHandBack::IsPending());
    // A second claim (a late advertisement) changes nothing.
    UIManagerSwing::Instance()->CoinsXTimesFromAds();
    EXPECT_EQ(store.GetInt("PlayerTotalTimeFlightMultiRewardCoins", 0), 120);
}

TEST_F(SwingSession, ACrashAtTheStartHeightStillMarksTheGemsForTheBoard) {
    OpenFlight();
    GameVariables::playerGemScore = 0;
    GameVariables::playerDistanceVar = 0;
    engine->FindObjectOfType<PlayerControllerSwing>(true)->CollideWithObstacle();
    Run(2.5);
    UIManagerSwing::Instance()->GetCoins();
    // The default of -1 tells a stored 0 from a missing key. A height of 0 earns nothing, yet the
    // claim must still write the amount and the mark, or the board would not learn of the flight.
    EXPECT_EQ(store.GetInt("PlayerTotalTimeFlightMultiRewardCoins", -1), 0);
    EXPECT_EQ(store.GetInt(FlightHandBack::ClaimedKey, 0), 1);
}

TEST_F(SwingSession, TheLookShopSpendsTheGemsTheSaveHoldsNow) {
    // The purse is written straight into the save, here and between the purchases below, so the
    // shop has to read it at each press; a copy kept from opening would give wrong results.
    store.SetInt("highestGemScore", 20);
    engine->scenes().LoadSceneNow(SwingScene::kPlayerSelectName);
    Run(0.1);
    PlayerSelectCanvas& shop = *engine->FindObjectOfType<PlayerSelectCanvas>(true);
    // Opening the shop is enough to own the first look, with no purchase made.
    EXPECT_TRUE(store.HasKey("p0Unlocked"));

    // A purse equal to the price buys the look.
    shop.CheckIfPlayerButton(PlayerSelectCanvas::ButtonName(1));
    EXPECT_EQ(store.GetInt("highestGemScore", -1), 0);
    EXPECT_EQ(store.GetInt("selectedPlayer", -1), 1);
    EXPECT_TRUE(store.HasKey("p1Unlocked"));

    // Whatever copy was shown before, the board's conversion emptied the purse.
    store.SetInt("highestGemScore", 0);
    shop.CheckIfPlayerButton(PlayerSelectCanvas::ButtonName(2));
    EXPECT_FALSE(store.HasKey("p2Unlocked"));
    EXPECT_EQ(store.GetInt("highestGemScore", -1), 0);

    // An owned look is selected without charging.
    store.SetInt("highestGemScore", 50);
    shop.CheckIfPlayerButton(PlayerSelectCanvas::ButtonName(0));
    EXPECT_EQ(store.GetInt("selectedPlayer", -1), 0);
    EXPECT_EQ(store.GetInt("highestGemScore", -1), 50);
    // A name that belongs to no look gives -1, which callers must check before using it as an
    // index.
    EXPECT_EQ(PlayerSelectCanvas::LookOfButton("Somebody"), -1);
}

}  // namespace
