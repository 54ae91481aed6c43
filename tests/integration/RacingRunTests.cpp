// The race "Main" through the real binary: lane changes by swipe, a seeded run to the
// finish that pays the board once however often its button is pressed and once across a restart, a
// crash that pays nothing, the same run at 1/30 and 1/60 s frames, and the board's running cars
// after a visit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameProcess.h"

namespace {

// A best board car of level 18: few traffic cars, and the one this seed puts in the
// middle lane near the end is passed in the lane left of it.
const std::string kFastCar =
    "set-pref int PlayerLevelUnlocked 18\n"
    "restart\n"
    "scene Main\n"
    "frames 10\n"
    "tap-ui UIManager.StartGame\n";
// The script waits until the car is at z 300, moves it one lane left, then runs until the state
// leaves "playing". A crash ends that wait just as a finish does, so a test that needs the finish
// has to check for "success" itself.
const std::string kToTheFinish = kFastCar +
                                 "until racing.z >= 300 20\n"
                                 "swipe left\n"
                                 "until racing.state != playing 40\n";
// The end panel's back button shows 2.7 s after the end.
const std::string kWaitForBack = "seconds 3\n";

// The swipe at z 300 and the crash test's missing swipe both depend on the traffic this seed
// produces. With another seed the swipe point has to be found again, and the straight run may no
// longer crash.
const std::vector<std::string> kSeed{"--seed", "7"};

nlohmann::json Read(const std::string& path) {
    // With exceptions switched off, a missing or broken dump parses to a discarded value, so the
    // failure shows at the caller's first key lookup and not here.
    return nlohmann::json::parse(ScratchFolder::Read(path), nullptr, false);
}

// Amounts are held as a value times a power of 1000, so 1.44 at unit 1 is 1 440 coins. Two dumps
// may use different units, and only the expanded numbers can be subtracted.
double Coins(const nlohmann::json& dump) {
    const nlohmann::json& coins = dump["player"]["Coins"];
    return coins["value"].get<double>() * std::pow(1000.0, coins["unit"].get<int>());
}

// A missing RacingCoin reads as 0, so a cleared key and a stored zero both mean that nothing
// waits. The number is in RacingUnit's scale, which this helper does not apply: 1.44 here stands
// for 1 440 board coins when the unit is 1.
double WaitingCoins(const nlohmann::json& dump) {
    return dump["prefs"].value("RacingCoin", 0.0);
}

TEST(RacingRun, ThreeRightSwipesFromTheMiddleEndInTheOuterLaneAndTheLastDoesNotTilt) {
    ScratchFolder dir;
    GameRun run;
    std::string script = "scene Main\nframes 10\ntap-ui UIManager.StartGame\nseconds 1\n";
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // Two frames after the swipe the car is caught in the middle of its lane change; 0.6 s
        // later it must have settled. The names during0 to after2 keep all six dumps apart.
        script += "swipe right\nframes 2\ndump " + dir / ("during" + n + ".json") +
                  "\nseconds 0.6\ndump " + dir / ("after" + n + ".json") + "\n";
    }
    RunScript(dir, script, kSeed, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The lanes are 4 apart, so two swipes bring the car to 4 and then 8. The third finds no lane
    // further right: x stays at 8 and no tilt may start, which is why its entry below is false.
    const double ends[] = {4.0, 8.0, 8.0};
    const bool tilts[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        nlohmann::json during = Read(dir / ("during" + n + ".json"));
        nlohmann::json after = Read(dir / ("after" + n + ".json"));
        EXPECT_EQ(during["racing"]["tilting"].get<bool>(), tilts[i]) << "swipe " << i + 1;
        EXPECT_DOUBLE_EQ(after["racing"]["x"].get<double>(), ends[i]) << "swipe " << i + 1;
        EXPECT_FALSE(after["racing"]["tilting"].get<bool>());
        EXPECT_EQ(after["racing"]["state"], "playing");
    }
}

TEST(RacingRun, ASeededRunReachesTheFinishAndHandsBackItsGoldOnce) {
    ScratchFolder dir;
    GameRun run;
    // In these scripts / binds tighter than +, so a newline inside the path literal ends the dump
    // line. Back is pressed twice with no frame between, to show that only the first press pays.
    // The "paid" dump comes two frames later, while the coins still wait; the "credited" dump
    // comes after three seconds on the board.
    const std::string script = kToTheFinish + "dump " + dir / "end.json\n" + kWaitForBack +
                               "tap-ui UIManager.BackMainGame\n"
                               "tap-ui UIManager.BackMainGame\n"
                               "frames 2\n"
                               "dump " +
                               dir /
                                   "paid.json\nseconds 3\n"
                                   "dump " +
                               dir / "credited.json\nrestart\nscene Scene-Dev\nseconds 3\n";
    // The returned dump holds the state at the end of the script, after the restart, so it is the
    // one that shows whether the run gets credited a second time.
    nlohmann::json board = RunScript(dir, script, kSeed, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json end = Read(dir / "end.json");
    const nlohmann::json& race = end["racing"];
    // A crash would also have ended the wait, and every payment check below assumes a finished
    // race.
    ASSERT_EQ(race["state"], "success");
    EXPECT_EQ(race["percent"], 100);
    EXPECT_EQ(end["prefs"]["CarChallengeLevel"], 2);
    const int gold = race["gold"].get<int>();
    // With no gold the payment checks would compare zero with zero and prove nothing.
    ASSERT_GT(gold, 0);
    // Each piece is worth U × 80 board coins: 18 × 80 = 1 440, 1.44 at unit 1.
    EXPECT_NEAR(race["coins"]["value"].get<double>(), gold * 1.44, 1e-9);
    EXPECT_EQ(race["coins"]["unit"], 1);
    nlohmann::json paid = Read(dir / "paid.json");
    // For 10 pieces 14.4 must wait; a second payment would leave 28.8. The tolerance is wider than
    // for the panel's own number because the preference is stored as a float.
    EXPECT_NEAR(WaitingCoins(paid), gold * 1.44, 1e-5) << "the second press paid again";
    EXPECT_EQ(paid["prefs"]["RacingUnit"], 1);
    EXPECT_EQ(board["scene"], "Scene-Dev");

    // The board credits the run once: the keys are cleared with the credit, and a restart
    // finds nothing more to pay.
    nlohmann::json credited = Read(dir / "credited.json");
    EXPECT_EQ(WaitingCoins(credited), 0.0);
    // In full coins 10 pieces are 14 400. The save has no cars earning, so the whole difference
    // between the two dumps comes from the race.
    EXPECT_NEAR(Coins(credited) - Coins(paid), gold * 1440.0, 1.0);
    EXPECT_EQ(WaitingCoins(board), 0.0);
    EXPECT_NEAR(Coins(board), Coins(credited), 1e-6) << "the restart paid the run again";
}

TEST(RacingRun, TheClaimPaysTwiceTheGoldOnTopOfCoinsStillWaiting) {
    ScratchFolder dir;
    GameRun run;
    // Half a unit is already waiting when the race starts, in the same unit 1 as the reward, so
    // the claim has to add to it and not overwrite it.
    const std::string script = "set-pref float RacingCoin 0.5\nset-pref int RacingUnit 1\n" +
                               kToTheFinish + "dump " + dir / "end.json\n" + kWaitForBack +
                               "tap-ui UIManager.ClaimReward\nframes 2\ndump " +
                               dir / "paid.json\n";
    RunScript(dir, script, kSeed, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const int gold = Read(dir / "end.json")["racing"]["gold"].get<int>();
    ASSERT_GT(gold, 0);
    // With 10 pieces the sum is 0.5 + 2 × 14.4 = 29.3. A claim that replaced the waiting coins
    // would leave 28.8, and one that did not double would leave 14.9.
    EXPECT_NEAR(WaitingCoins(Read(dir / "paid.json")), 0.5 + 2.0 * gold * 1.44, 1e-5);
}

TEST(RacingRun, ACrashEndsTheRunAndPaysNothing) {
    ScratchFolder dir;
    GameRun run;
    // Without the swipe, this seed's middle-lane car is met near the end.
    const std::string script =
        kFastCar + "until racing.state != playing 40\n" + "dump " + dir / "crash.json\n" +
        kWaitForBack + "tap-ui UIManager.BackMainGame\nframes 2\ndump " + dir / "left.json\n";
    RunScript(dir, script, kSeed, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json crash = Read(dir / "crash.json");
    EXPECT_EQ(crash["racing"]["state"], "failure");
    EXPECT_TRUE(crash["racing"]["crashed"].get<bool>());
    // Gold was picked up before the crash, so the empty RacingCoin below means it was forfeited
    // and not that there was none to pay.
    EXPECT_GT(crash["racing"]["gold"].get<int>(), 0);
    // The level may never have been written in this save; a missing key counts as level 1, the
    // level before any finished race.
    EXPECT_EQ(crash["prefs"].value("CarChallengeLevel", 1), 1);
    EXPECT_EQ(WaitingCoins(Read(dir / "left.json")), 0.0);
}

TEST(RacingRun, ThirtyAndSixtyFramesASecondEndTheRunAlike) {
    const char* frames[2] = {"0.0333333333", "0.0166666667"};
    nlohmann::json ends[2];
    for (int i = 0; i < 2; ++i) {
        ScratchFolder dir;
        GameRun run;
        // A copy, because the frame length differs on each pass and kSeed is shared by the other
        // tests.
        std::vector<std::string> args = kSeed;
        args.insert(args.end(), {"--frame-seconds", frames[i]});
        ends[i] = RunScript(dir, kToTheFinish, args, &run)["racing"];
        ASSERT_EQ(run.exitCode, 0) << frames[i] << ": " << run.errors;
    }
    EXPECT_EQ(ends[0]["state"], ends[1]["state"]);
    EXPECT_EQ(ends[0]["speed"], ends[1]["speed"]);
    // State and speed must match exactly; the gold picked up may differ by one piece between the
    // two frame lengths.
    EXPECT_LE(std::abs(ends[0]["gold"].get<int>() - ends[1]["gold"].get<int>()), 1);
}

TEST(RacingRun, AVisitWithThreeCarsRunningBringsThemAllBack) {
    ScratchFolder dir;
    GameRun run;
    // The preferences describe three cars that are already on the track, with a total that agrees
    // with the three ItemMoving entries, and the restart makes the board load them. The
    // std::string around the first literal is needed because two plain literals cannot be joined
    // with +.
    const std::string script = std::string(
                                   "set-pref int ItemStatic-0-0 3\nset-pref int ItemMoving-0-0 3\n"
                                   "set-pref int ItemStatic-1-0 2\nset-pref int ItemMoving-1-0 2\n"
                                   "set-pref int ItemStatic-0-1 1\nset-pref int ItemMoving-0-1 1\n"
                                   "set-pref int PlayerTotalItemMoving 3\n"
                                   "restart\n"
                                   "seconds 4\n") +
                               "dump " + dir / "before.json" +
                               "\n"
                               // The time away is offered first; a challenge waits for it.
                               "tap-ui OfflineManager.DisableOfflineManager\n"
                               "seconds 1\n"
                               "tap-ui GameManager.OpenChallengeMode\n"
                               "seconds 2\n"
                               "dump " +
                               dir / "race.json" +
                               "\n"
                               "key back\nseconds 0.5\nalert 0\n"
                               "seconds 4\n";
    std::string path = dir.Write("visit.txt", script);
    run = RunGame({"--headless", "--tutorial", "past", "--log-level", "error", "--seed", "7",
                   "--script", path, "--dump", dir / "dump.json"},
                  dir / "errors.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Shows that the three cars were running before the visit, so the same count at the end means
    // they came back.
    EXPECT_EQ(Read(dir / "before.json")["track"]["slotsUsed"], 3);
    EXPECT_EQ(Read(dir / "race.json")["scene"], "Main");
    nlohmann::json board = Read(dir / "dump.json");
    EXPECT_EQ(board["scene"], "Scene-Dev");
    // The live track and the stored total are checked separately, since either could lose a car
    // while the other still says 3.
    EXPECT_EQ(board["track"]["slotsUsed"], 3);
    EXPECT_EQ(board["prefs"]["PlayerTotalItemMoving"], 3);
}

}  // namespace
