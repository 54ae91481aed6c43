// Cars on the track: the lap pay-out at the lap time, the multipliers, the speed-up's lap
// rate, the trail, the entry point, and the books kept once per car.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "board/FxRaiseGold.h"
#include "board/TrackDump.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenManager.h"

namespace {

// Level 5 at 2.5 K coins a second with an 8 s lap: 20 K coins a lap.
const ItemNodeData kCar = TrackTest::Car(5, 2.5f, 1, 8.0f);

// The base constructor has already bound an empty in-memory save, set the coins to 0 and built the
// track, so track.slots can be used in the constructor here. Each test gets its own engine and
// save and starts with no car running.
class TrackLapTest : public TrackTest {
protected:
    TrackLapTest() { track.slots->InitBaseActive(); }

    // The balance is a number plus a unit, where one unit step is a factor of 1000. Unit 1 is
    // returned as it stands, 500 in unit 0 gives 0.5, and 0.44 in unit 2 passes the loop once and
    // gives 440. Tests can so compare sums without knowing which unit the balance was carried to.
    double CoinsInThousands() const {
        double coins = PlayerData::Coins;
        for (int u = PlayerData::CoinUnit; u > 1; --u) {
            coins *= 1000.0;
        }
        return PlayerData::CoinUnit == 0 ? coins / 1000.0 : coins;
    }
};

TEST_F(TrackLapTest, ALapPaysProfitPerSecondTimesTheLapTimeWhenItEnds) {
    BasePlaneMoving* car = TakeCar(kCar);
    ASSERT_NE(car, nullptr);
    car->Register(0);
    // The car eases in over 0.25 s, so its first lap from waypoint 0 ends at about 8.125 s.
    Run(8.0f);
    // The whole sum falls due when the lap ends: 480 frames in, the lap still lacks about 0.125 s
    // and the balance is exactly 0.
    EXPECT_EQ(PlayerData::Coins, 0.0);
    Run(0.3f);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 20.0);
    EXPECT_EQ(PlayerData::CoinUnit, 1);
    // The pay-out is also written to the save, the amount as a string and the unit as an int under
    // a key of its own.
    EXPECT_EQ(store.GetString("PlayerCoins", ""), "20");
    EXPECT_EQ(store.GetInt("PlayerCoinsUnit", 0), 1);
    // Only the first lap loses time to the soft start, so the second ends at about 16.125 s,
    // inside the 16.3 s run by now.
    Run(8.0f);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 40.0);
}

TEST_F(TrackLapTest, APayOutShowsItsAmountRisingAtTheFinishLine) {
    TakeCar(kCar)->Register(0);
    // The lap ends at about 8.125 s, so the text is caught some 0.175 s into its rise, before it
    // goes back to its pool.
    Run(8.3f);
    FxRaiseGold* shown = nullptr;
    for (FxRaiseGold* fx : engine->FindObjectsOfType<FxRaiseGold>()) {
        shown = fx;
    }
    ASSERT_NE(shown, nullptr);
    // rfind with position 0 is a test for a prefix: the text must begin with 20 and may go on with
    // a unit.
    EXPECT_EQ(shown->_Text->text.rfind("20", 0), 0u) << shown->_Text->text;
    const Vec3 end = track.slots->GetPositionEndLine();
    const Vec3 at = shown->transform().position();
    // The text stands between 0.25 and 0.5 left of the finish line; the 1e-4 on both bounds
    // absorbs float rounding.
    EXPECT_LT(at.x, end.x - 0.25f + 1e-4f);
    EXPECT_GT(at.x, end.x - 0.5f - 1e-4f);
    EXPECT_GT(at.y, end.y);
    Run(0.6f);  // risen and back in its pool
    EXPECT_FALSE(shown->gameObject().activeSelf());
}

// The two timed multipliers add to each other and to 1, and the ability then multiplies that sum.
// In the first row 4 + 1 + 1 gives 6; multiplying the two separately, 5 × 2, would give 1100
// instead of 660. With all three at 0 the raw amount comes back unchanged.
TEST_F(TrackLapTest, EarningsCarryTheAbilityAndBothTimedMultipliers) {
    struct Case {
        float ability, multi, flight;
        double raw;
        int unit;
        double expect;
        int expectUnit;
    };
    const Case cases[] = {
        {0.1f, 4.0f, 1.0f, 100.0, 0, 660.0, 0},  // 100 × 1.1 × 6
        {0.0f, 0.0f, 0.0f, 100.0, 0, 100.0, 0},
        {0.0f, 1.0f, 0.0f, 600.0, 0, 1.2, 1},  // carried past 1000
        {0.5f, 0.0f, 1.0f, 20.0, 1, 60.0, 1},
    };
    EarningManager& earning = *track.earning;
    for (const Case& c : cases) {
        earning.percentPlus = c.ability;
        Contains::MultiRewardCoins = c.multi;
        Contains::FlightMultiRewardCoins = c.flight;
        double value = c.raw;
        int unit = c.unit;
        // GetRealEarning rewrites both arguments, amount and unit, so the row's figures are copied
        // first and stay intact for the messages.
        earning.GetRealEarning(value, unit);
        EXPECT_NEAR(value, c.expect, 1e-5) << c.raw;
        EXPECT_EQ(unit, c.expectUnit) << c.raw;
    }
}

TEST_F(TrackLapTest, TheSpeedUpBringsLapsFourAndAHalfTimesAsOftenAtTheSamePay) {
    BasePlaneMoving* car = TakeCar(kCar);
    car->Register(0);
    // With the soft start the laps end at about 8.125, 16.125 and so on up to 40.125 s, so 40.2 s
    // holds just five.
    Run(40.2f);
    const int normalLaps = track.moving->_TweenObject[0].CompletedLoops();
    EXPECT_EQ(normalLaps, 5);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 100.0);

    // Taking the car off and sending it again gives it a new tween whose loop count starts at 0;
    // with the coins cleared too, both figures below belong to the fast laps alone.
    car->UnRegister();
    PlayerData::Coins = 0.0;
    PlayerData::CoinUnit = 0;
    bus->PostEvent(ActionEnums::ActionID::SpeedUp, true);
    EXPECT_TRUE(track.moving->_IsSpeedUp);
    car->Register(0);
    Run(40.2f);
    const int fastLaps = track.moving->_TweenObject[0].CompletedLoops();
    // The exact quotient is 22.5, so the count sits half a lap from either neighbour and the soft
    // start cannot shift it.
    EXPECT_EQ(fastLaps, 22);  // 40 s × 4.5 ÷ 8 s
    EXPECT_NEAR(CoinsInThousands(), 20.0 * fastLaps, 1e-6);
}

TEST_F(TrackLapTest, TheTrailRunsWithTheSpeedUpAndStopsWhenTheCarIsCalledBack) {
    BasePlaneMoving* car = TakeCar(kCar);
    car->Register(0);
    ParticleBurst* trail = car->_FxRunLine.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->isPlaying());
    bus->PostEvent(ActionEnums::ActionID::SpeedUp, true);
    // No frame runs between the event and this check: a car already on the track must react within
    // PostEvent itself.
    EXPECT_TRUE(trail->isPlaying());
    EXPECT_EQ(trail->startColor, GameData::Assets().colorData.GetColor(5));
    Run(1.0f);
    EXPECT_NEAR(track.moving->_TweenObject[0].timeScale(), 4.5f, 1e-4f);

    // The speed-up is still on here, so the trail has to be stopped by the recall and not by the
    // end of the speed-up.
    car->UnRegister();  // a recall during the speed-up
    EXPECT_FALSE(trail->isPlaying());
    EXPECT_FALSE(track.moving->IsMovingCars());

    // The speed-up ends while no car is running. A car sent afterwards must take the current
    // state, normal rate and no trail, and keep nothing from its last run.
    bus->PostEvent(ActionEnums::ActionID::SpeedUp, false);
    car->Register(0);
    Run(1.0f);
    EXPECT_FALSE(trail->isPlaying());
    EXPECT_NEAR(track.moving->_TweenObject[0].timeScale(), 1.0f, 1e-4f);
}

TEST_F(TrackLapTest, ASentCarEntersAtTheStartPointAndPopsIn) {
    BasePlaneMoving* car = TakeCar(kCar);
    car->Register(track.moving->_StartIndexPoint);
    EXPECT_EQ(Contains::StartIndexPoint, track.moving->_StartIndexPoint);
    Run(Frame);
    const Vec3 entry = track.moving->_PositionPath[static_cast<size_t>(Contains::StartIndexPoint)];
    EXPECT_LT(Vec3::Distance(car->GetTransform().position(), entry), 0.05f);
    // After one frame the car is still more than 1.2 times its size; the pop shrinks it back to
    // exactly 1 within the next 0.3 s.
    EXPECT_GT(car->GetTransform().localScale().x, 1.2f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(car->GetTransform().localScale().x, 1.0f);
    // From half way round the first lap ends after half a lap time.
    Run(3.9f);
    // By now 253 frames, about 4.22 s, have passed. Half a lap takes 4 s plus about 0.125 s for
    // the soft start, so one loop is complete.
    EXPECT_EQ(track.moving->_TweenObject[0].CompletedLoops(), 1);
}

TEST_F(TrackLapTest, RestoredCarsSpreadOverTheTrackAfterShortDelays) {
    std::vector<BasePlaneMoving*> cars;
    for (int i = 0; i < 4; ++i) {
        cars.push_back(TakeCar(kCar));
        cars.back()->Register(-1);
    }
    ASSERT_EQ(track.moving->_IMovingObject.size(), 4u);
    // The places are read before any frame runs, so a difference between them comes from where
    // Register put the cars and not from driving.
    std::vector<Vec3> starts;
    for (BasePlaneMoving* car : cars) {
        starts.push_back(car->GetTransform().position());
    }
    // A start counts as new when no earlier car stands within 0.01 of it: places A, A, B, A give
    // 2. Cars may share a place, so only two different ones are asked for.
    int distinct = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
        bool seen = false;
        for (size_t j = 0; j < i; ++j) {
            seen = seen || Vec3::Distance(starts[i], starts[j]) < 0.01f;
        }
        distinct += seen ? 0 : 1;
    }
    EXPECT_GE(distinct, 2);
    // Every car is under way once the longest delay and the soft start are over.
    Run(0.55f);
    const std::vector<Vec3> waited = [&] {
        std::vector<Vec3> at;
        for (BasePlaneMoving* car : cars) {
            at.push_back(car->GetTransform().position());
        }
        return at;
    }();
    Run(0.5f);
    // A car still held by its delay would have moved 0 in this half second.
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_GT(Vec3::Distance(cars[i]->GetTransform().position(), waited[i]), 0.1f) << i;
    }
}

TEST_F(TrackLapTest, ACarIsCountedOnceHoweverOftenItIsSentOrStopped) {
    BasePlaneMoving* first = TakeCar(kCar);
    BasePlaneMoving* second = TakeCar(kCar);
    first->Register(0);
    first->Register(0);  // already running: no second tween, no second profit
    EXPECT_EQ(track.moving->_IMovingObject.size(), 1u);
    EXPECT_EQ(track.earning->_DataInMining.size(), 1u);
    second->Register(0);
    EXPECT_DOUBLE_EQ(track.earning->_ProfitPerSec, 5.0);

    first->Stop();
    // Stop has already taken the first car's 2.5 off the total of 5. A second subtraction here
    // would leave 0 although the other car is still running.
    first->UnRegister();  // not running any more: the other car keeps its profit
    EXPECT_EQ(track.earning->_DataInMining.size(), 1u);
    EXPECT_DOUBLE_EQ(track.earning->_ProfitPerSec, 2.5);
    EXPECT_EQ(track.earning->_ProfitUnit, 1);
    EXPECT_FALSE(track.moving->UnRegisterMoving(*first));
    // The running cars are kept without gaps, so the second car moves from index 1 to 0 once the
    // first is gone.
    EXPECT_EQ(track.moving->IndexOf(*second), 0);
}

TEST_F(TrackLapTest, AReturnedOrDestroyedCarLeavesTheTrack) {
    BasePlaneMoving* pooled = TakeCar(kCar);
    BasePlaneMoving* destroyed = TakeCar(kCar);
    pooled->Register(0);
    destroyed->Register(0);
    pooled->ReturnToPools();
    EXPECT_FALSE(pooled->gameObject().activeSelf());
    // One car leaves through its pool and the other by destruction, with no UnRegister call from
    // the test. A frame is run before the books are checked.
    engine->Destroy(destroyed->gameObject());
    Run(Frame);
    EXPECT_FALSE(track.moving->IsMovingCars());
    EXPECT_TRUE(track.earning->_DataInMining.empty());
    EXPECT_DOUBLE_EQ(track.earning->_ProfitPerSec, 0.0);
    bus->PostEvent(ActionEnums::ActionID::SpeedUp, true);  // touches no dead car
    // Nine seconds is longer than a lap even at the normal rate, so a tween left behind would have
    // paid by now.
    Run(9.0f);
    EXPECT_EQ(PlayerData::Coins, 0.0);
}

TEST_F(TrackLapTest, TheDumpListsTheRunningCarsAndTheSlots) {
    TakeCar(kCar)->Register(0);
    // Register does not count a slot, so the test takes one itself; the dump then shows 1 used and
    // not 2.
    track.slots->AddBaseActive();
    Run(8.3f);
    const nlohmann::json dump = TrackDump();
    ASSERT_EQ(dump["running"].size(), 1u);
    EXPECT_EQ(dump["running"][0]["level"], 5);
    EXPECT_EQ(dump["running"][0]["laps"], 1);
    EXPECT_EQ(dump["slotsUsed"], 1);
    EXPECT_EQ(dump["slotsAvailable"], track.slots->_MaxBaseActive);
    EXPECT_EQ(dump["speedUp"], false);
}

TEST(TrackPathTest, ATrackWithTooFewWaypointsTakesNoCar) {
    LogCapture log;
    MemoryPreferenceStore store;
    ManualClock clock(DateTime::FromFields(2024, 3, 7, 18, 5, 9));
    SeededRandom random(3);
    Engine engine(Engine::Services{&clock, &random, &store});
    engine.CreateObject("Actions").AddComponent<ActionEventDispatcher>();
    GameObject& holder = engine.CreateObject("Track");
    // The holder is off while the manager is added and given its path, so the manager becomes
    // active with its waypoints already set.
    holder.SetActive(false);
    auto* moving = holder.AddComponent<GameMovingManager>();
    moving->_TransformsPathMoving = {&engine.CreateObject("only waypoint")};
    holder.SetActive(true);
    GameObject& carObject = engine.CreateObject("car");
    auto* car = carObject.AddComponent<BasePlaneMoving>();
    car->SetItemData(TrackTest::Car(1, 2.0f, 0, 8.0f), "");
    car->Register(0);
    // The refusal shows in three places: the car does not count itself as registered, the manager
    // has no running car, and a warning is logged.
    EXPECT_FALSE(car->IsRegistered());
    EXPECT_FALSE(moving->IsMovingCars());
    EXPECT_FALSE(log.Find(LogLevel::Warning, {"two waypoints"}).empty());
}

}  // namespace
