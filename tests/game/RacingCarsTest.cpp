// The race's cars in-process on the Bullet world: the player's car never drives through a
// traffic car at the highest speeds, the speed ramp is the same at 30 and 60 frames a
// second, traffic keeps its probe rules, a car taken from the pool starts afresh, and the
// hand-back pays once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "foundation/PlayerData.h"
#include "platform/SeededRandom.h"
#include "platform/bullet/BulletPhysicsWorld.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/memory/MemoryPreferenceStore.h"
#include "racing/CarController.h"
#include "racing/CoinManager.h"
#include "racing/GameManagerRacing.h"
#include "racing/PlayerController.h"

namespace {

constexpr Vec3 kCarSize{2.0f, 1.2f, 4.2f};

GameObject& BoxCar(Engine& e, Transform* parent, const char* name) {
    GameObject& car = e.CreateObject(name, parent);
    car.AddComponent<BoxCollider>()->size = kCarSize;
    car.AddComponent<Rigidbody>();
    return car;
}

// A race without road or screens: the controller, the player's box car, the coin counter
// and the traffic parents, on an in-memory save and the Bullet world.
class RaceRig : public ::testing::Test {
protected:
    RaceRig()
        : clock(DateTime::FromFields(2026, 1, 1, 0, 0, 0)),
          random(11),
          physics(world),
          engine(std::make_unique<Engine>(Engine::Services{&clock, &random, &store})),
          inputSystem(input) {
        PlayerData::Bind(&store);
        PlayerData::Load();
        GameManagerRacing::isRestart = false;
        engine->AddSystem(inputSystem);
        engine->AddSystem(physics);
    }
    ~RaceRig() override {
        engine->Shutdown();
        engine->RemoveSystem(physics);
        engine->RemoveSystem(inputSystem);
        engine.reset();
        GameManagerRacing::isRestart = false;
        PlayerData::LastLevelUnlocked = 1;
        PlayerData::Bind(nullptr);
    }

    void Build() {
        GameObject& driver = engine->CreateObject("PlayerController");
        player = driver.AddComponent<PlayerController>();
        player->carBuilder = [](Engine& e, Transform& parent) -> GameObject& {
            return BoxCar(e, &parent, "PlayerCar");
        };
        GameObject& control = engine->CreateObject("GameManagerRacing");
        game = control.AddComponent<GameManagerRacing>();
        game->activeCarManager = &engine->CreateObject("Traffic");
        game->unactiveCarManager = &engine->CreateObject("IdleCars");
        game->playerController = player;
        coins = engine->CreateObject("CoinManager").AddComponent<CoinManager>();
        Run(0.05);
    }

    CarController& Traffic(const Vec3& at, float speed, bool reverse) {
        GameObject& car = BoxCar(*engine, nullptr, "TrafficCar");
        car.SetTag("Car");
        car.transform().SetPosition(at);
        auto* driver = car.AddComponent<CarController>();
        driver->PrepareForRoad(speed, 0.4f, reverse);
        car.transform().SetParent(&game->activeCarManager->transform());
        return *driver;
    }

    void Obstacle(const Vec3& at) {
        GameObject& o = engine->CreateObject("Obstacle");
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>()->size = {2.0f, 1.0f, 1.0f};
    }

    void Run(double seconds, float frame = 1.0f / 60.0f) {
        const int frames = static_cast<int>(seconds / frame + 0.5);
        for (int i = 0; i < frames; ++i) {
            input.BeginFrame();
            engine->Frame(frame);
            clock.Advance(frame);
        }
    }

    // Playing at `speed` already (the ramp has nothing left to do).
    void Cruise(float speed) {
        game->playerSpeed = speed;
        game->StartGame();
        player->currentSpeed = speed;
    }

    MemoryPreferenceStore store;
    ManualClock clock;
    SeededRandom random;
    BulletPhysicsWorld world;
    PhysicsSystem physics;
    std::unique_ptr<Engine> engine;
    ScriptedInput input;
    InputSystem inputSystem;
    PlayerController* player = nullptr;
    GameManagerRacing* game = nullptr;
    CoinManager* coins = nullptr;
};

// ---- No crash is missed ---------------------------------------------------------------------

struct HeadOnCase {
    float gap;  // from the player's nose to the traffic car's nose at the start
    bool reverse;
};

class RacingHeadOn : public RaceRig, public ::testing::WithParamInterface<HeadOnCase> {};

// At U = 40 the car covers 4.8 a physics step and an oncoming car 3.84: together more than
// the 8.4 two car lengths span, so a test of overlaps once a step alone can miss them.
TEST_P(RacingHeadOn, AtTheTopSpeedOfLevelFortyEveryCarAheadIsACrash) {
    const HeadOnCase c = GetParam();
    Build();
    const RacingTuning t = RacingTuning::ForLevel(1, 40);
    Cruise(t.speed);
    CarController& car = Traffic({0.0f, 0.0f, kCarSize.z + c.gap}, t.trafficSpeedMax, c.reverse);
    float carZAtCrash = 0.0f;
    float playerZAtCrash = 0.0f;
    bool stoppedAtCrash = false;
    const int listener = PlayerController::PlayerDied.Subscribe([&] {
        carZAtCrash = car.transform().position().z;
        playerZAtCrash = player->carZ();
        stoppedAtCrash = car.stopMoving;
    });
    Run(c.reverse ? 0.5 : 2.0);
    PlayerController::PlayerDied.Unsubscribe(listener);
    ASSERT_TRUE(player->crashed()) << "gap " << c.gap;
    EXPECT_EQ(game->gameState(), GameState::GameOver);
    // Met nose to tail: the player's car stops where it touches the other one as that one
    // would stand after the step (at most one step of 3.84 ahead), never inside or past it.
    const float carStep = t.trafficSpeedMax * Time::fixedDeltaTime();
    EXPECT_LE(playerZAtCrash + kCarSize.z, carZAtCrash + carStep + 1e-2f) << "gap " << c.gap;
    EXPECT_GE(playerZAtCrash + kCarSize.z, carZAtCrash - carStep - 1e-2f) << "gap " << c.gap;
    EXPECT_TRUE(stoppedAtCrash);
}

INSTANTIATE_TEST_SUITE_P(Gaps, RacingHeadOn,
                         ::testing::Values(HeadOnCase{40.0f, true}, HeadOnCase{41.1f, true},
                                           HeadOnCase{42.3f, true}, HeadOnCase{43.5f, true},
                                           HeadOnCase{44.7f, true}, HeadOnCase{45.9f, true},
                                           HeadOnCase{47.1f, true}, HeadOnCase{48.3f, true},
                                           HeadOnCase{20.0f, false}, HeadOnCase{21.3f, false}));

TEST_F(RaceRig, ACarInAnotherLaneIsPassedWithoutACrash) {
    Build();
    Cruise(RacingTuning::ForLevel(1, 40).speed);
    Traffic({4.0f, 0.0f, 40.0f}, 150.0f, true);
    Run(0.5);
    EXPECT_FALSE(player->crashed());
    EXPECT_EQ(game->gameState(), GameState::Playing);
}

// ---- Speed ramp -----------------------------------------------------------------------------

class RacingRamp : public RaceRig, public ::testing::WithParamInterface<float> {};

TEST_P(RacingRamp, StepsEveryHalfSecondAndLandsOnTheCruisingSpeed) {
    const float frame = GetParam();
    Build();
    game->StartGame();
    // (1, 1): 310 / 30 a step, 45 reached on the fifth step, two seconds in.
    Run(1.75, frame);
    EXPECT_NEAR(player->currentSpeed, 4.0f * 310.0f / 30.0f, 1e-3f) << frame;
    Run(0.5, frame);
    EXPECT_EQ(player->currentSpeed, 45.0f) << frame;
}

INSTANTIATE_TEST_SUITE_P(Frames, RacingRamp, ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f));

// ---- Traffic --------------------------------------------------------------------------------

struct LaneCase {
    const char* name;
    float x;
    bool reverse;
    std::vector<Vec3> blockers;  // relative to the car
    float endX;
};

class RacingTrafficLanes : public RaceRig, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(RacingTrafficLanes, FollowTheProbeRules) {
    const LaneCase c = GetParam();
    Build();
    // Far ahead of the player's car, which waits on the start screen.
    const Vec3 at{c.x, 0.0f, 200.0f};
    CarController& car = Traffic(at, 2.0f, c.reverse);
    for (const Vec3& b : c.blockers) {
        Obstacle(at + b);
    }
    Run(1.0);
    EXPECT_NEAR(car.transform().position().x, c.endX, 1e-3f) << c.name;
    EXPECT_FALSE(car.isTurning) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RacingTrafficLanes,
    ::testing::Values(
        LaneCase{"middle, both sides free", 0.0f, false, {{0.0f, 0.5f, 10.0f}}, 0.0f},
        LaneCase{"middle, right side blocked",
                 0.0f,
                 false,
                 {{0.0f, 0.5f, 10.0f}, {3.5f, 0.5f, 0.0f}},
                 -4.0f},
        LaneCase{"middle, left side blocked",
                 0.0f,
                 false,
                 {{0.0f, 0.5f, 10.0f}, {-3.5f, 0.5f, 0.0f}},
                 4.0f},
        LaneCase{"leftmost moves inward", -8.0f, false, {{0.0f, 0.5f, 10.0f}}, -4.0f},
        LaneCase{"rightmost moves inward", 8.0f, false, {{0.0f, 0.5f, 10.0f}}, 4.0f},
        LaneCase{"inward lane taken behind",
                 -8.0f,
                 false,
                 {{0.0f, 0.5f, 10.0f}, {4.0f, 0.5f, -8.0f}},
                 -8.0f},
        LaneCase{"reverse cars keep their lane", -8.0f, true, {{0.0f, 0.5f, -10.0f}}, -8.0f}));

TEST_F(RaceRig, ACarTakenFromThePoolStartsAfreshInEveryField) {
    Build();
    CarController& car = Traffic({0.0f, 0.0f, 200.0f}, 10.0f, true);
    Run(0.1);
    car.Hit({0.0f, 0.0f, 1.0f});
    Run(0.2);
    ASSERT_EQ(car.rigid->constraints(), RigidbodyConstraints::None);
    ASSERT_TRUE(car.stopTurn);

    // Back in the pool, then drawn again as a car driving with the traffic.
    car.gameObject().SetActive(false);
    car.transform().SetPosition({4.0f, 0.0f, 300.0f});
    car.gameObject().SetActive(true);
    car.PrepareForRoad(10.0f, 0.4f, false);
    EXPECT_FALSE(car.isReverseCar);
    EXPECT_FALSE(car.stopMoving);
    EXPECT_FALSE(car.stopTurn);
    EXPECT_FALSE(car.isTurning);
    EXPECT_FLOAT_EQ(car.movingDirection.z, 1.0f);
    EXPECT_NEAR((car.transform().rotation() * Vec3::Forward()).z, 1.0f, 1e-4f);
    EXPECT_EQ(car.rigid->constraints(),
              RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    const float z = car.transform().position().z;
    Run(1.0);
    EXPECT_NEAR(car.transform().position().z, z + 10.0f, 0.5f);
}

// ---- States and the hand-back ---------------------------------------------------------------

TEST_F(RaceRig, SettingTheSameStateRaisesNothing) {
    Build();
    int raised = 0;
    const int id =
        GameManagerRacing::GameStateChanged.Subscribe([&](GameState, GameState) { ++raised; });
    game->SetGameState(GameState::Prepare);
    game->SetGameState(GameState::Playing);
    game->SetGameState(GameState::Playing);
    GameManagerRacing::GameStateChanged.Unsubscribe(id);
    EXPECT_EQ(raised, 1);
}

TEST_F(RaceRig, ARestartedRaceIsPlayingWithoutAPressOfPlay) {
    GameManagerRacing::isRestart = true;
    Build();
    EXPECT_EQ(game->gameState(), GameState::Playing);
    EXPECT_FALSE(GameManagerRacing::isRestart);
}

TEST_F(RaceRig, TheHandBackIsAddedToWhatWaitsAndPaidOnce) {
    PlayerData::LastLevelUnlocked = 2;
    store.SetFloat("RacingCoin", 100.0f);
    store.SetInt("RacingUnit", 0);
    Build();
    coins->AddCoins(3);  // 3 × 2 × 80 = 480
    game->SetGameState(GameState::GameSuccess);
    EXPECT_TRUE(game->HandBack(2.0f));
    EXPECT_FALSE(game->HandBack(2.0f));
    // 100 + 960 = 1 060, kept as 1.06 thousand.
    EXPECT_FLOAT_EQ(store.GetFloat("RacingCoin"), 1.06f);
    EXPECT_EQ(store.GetInt("RacingUnit"), 1);
}

TEST_F(RaceRig, ACrashedRunHandsBackNothing) {
    Build();
    coins->AddCoins(2);
    game->GameOver();
    EXPECT_FALSE(game->HandBack(1.0f));
    EXPECT_FALSE(store.HasKey("RacingCoin"));
}

TEST_F(RaceRig, ARefusedHandBackCanBeTriedAgain) {
    Build();
    coins->AddCoins(1);
    game->SetGameState(GameState::GameSuccess);
    store.FailWritesTo("Racing");
    EXPECT_FALSE(game->HandBack(1.0f));
    EXPECT_FALSE(coins->handedBack());
    EXPECT_FALSE(store.HasKey("RacingCoin"));
    store.FailWritesTo("");
    EXPECT_TRUE(game->HandBack(1.0f));
    EXPECT_FLOAT_EQ(store.GetFloat("RacingCoin"), 80.0f);
}

}  // namespace
