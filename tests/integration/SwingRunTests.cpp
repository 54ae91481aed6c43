// The swing challenge through the real binary: a scripted flight with `hold on|off`, the
// claim with and without the advertisement, the gems turned into diamonds once, the flight
// window on the board's clock, and the same flight at 1/30 and 1/60 s frames.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "GameChild.h"
#include "GameProcess.h"
#include "swing/SwingReward.h"

namespace {

// Takes the game from the board into a running flight. It has to come before kFlight, whose holds
// count from the started level. Being a std::string, it can be joined with literals and paths by
// +.
const std::string kIntoTheFlight =
    "set-pref int showedTut 1\n"
    "seconds 4\n"
    "tap-ui GameManager.OpenMode1\n"
    "seconds 2\n"
    "tap-ui UIManagerSwing.StartLevel\n"
    "seconds 1\n";

// A flight of holds and releases that the seed below flies into a few gems.
const std::string kFlight =
    "hold on\nseconds 0.66\nhold off\nseconds 0.34\n"
    "hold on\nseconds 0.66\nhold off\nseconds 0.42\n"
    "seconds 8\n";

// Plays a script in a headless game and returns the closing dump, or a discarded value when that
// cannot be parsed. The seed is fixed at 22 because kFlight is timed for it: another seed could
// give a flight without gems, and the gem checks would fail.
nlohmann::json RunSwing(const ScratchFolder& dir, const std::string& script, GameRun& run,
                        std::vector<std::string> extra = {}) {
    std::string scriptPath = dir.Write("swing.txt", script);
    std::vector<std::string> args{
        "--headless", "--tutorial", "past",     "--log-level", "error",          "--seed",
        "22",         "--script",   scriptPath, "--dump",      dir / "dump.json"};
    args.insert(args.end(), extra.begin(), extra.end());
    run = RunGame(args, dir / "errors.txt");
    return nlohmann::json::parse(ScratchFolder::Read(dir / "dump.json"), nullptr, false);
}

// Expects a whole path, so callers join folder and name themselves.
nlohmann::json Read(const std::string& path) {
    return nlohmann::json::parse(ScratchFolder::Read(path), nullptr, false);
}

// Leaves the game over panel unanswered, so the closing dump still has the swing scene with its
// height, gems and reward.
TEST(SwingRun, AScriptedFlightEndsWithTheRewardOfItsHeight) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json end = RunSwing(dir, kIntoTheFlight + kFlight, run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json& swing = end["swing"];
    ASSERT_TRUE(swing.is_object()) << end.dump();
    // Either ending will do, as the test is about the reward and not about how the flight
    // finished.
    EXPECT_TRUE(swing["state"] == "dead" || swing["state"] == "cleared") << swing.dump();
    EXPECT_TRUE(swing["panels"]["gameOver"].get<bool>());
    EXPECT_GT(swing["d"].get<int>(), 0);
    EXPECT_GE(swing["anchorsAlive"].get<int>(), 40);
    EXPECT_GT(swing["lastGems"].get<int>(), 0);
    EXPECT_EQ(end["prefs"]["totalRoundsPlayed"], 1);
    EXPECT_EQ(end["prefs"]["highestGemScore"], swing["lastGems"]);
    // The expected reward is worked out with SwingReward from the height and level in the same
    // dump, so a change to the reward table does not break this test.
    EXPECT_EQ(swing["reward"].get<int>(),
              SwingReward::ForHeight(swing["d"].get<int>(),
                                     end["player"]["LastLevelUnlocked"].get<int>()));
}

// The script is timed in seconds, so the same holds span different numbers of frames: 0.66 s is
// about 20 frames at 1/30 s and 40 at 1/60 s. Two folders keep the runs from overwriting each
// other's script and dump.
TEST(SwingRun, TheSameFlightAtThirtyAndSixtyFramesASecond) {
    ScratchFolder slow;
    ScratchFolder fast;
    GameRun runSlow;
    GameRun runFast;
    nlohmann::json a =
        RunSwing(slow, kIntoTheFlight + kFlight, runSlow, {"--frame-seconds", "0.0333333333"});
    nlohmann::json b =
        RunSwing(fast, kIntoTheFlight + kFlight, runFast, {"--frame-seconds", "0.0166666667"});
    ASSERT_EQ(runSlow.exitCode, 0) << runSlow.errors;
    ASSERT_EQ(runFast.exitCode, 0) << runFast.errors;
    EXPECT_EQ(a["swing"]["lastGems"], b["swing"]["lastGems"]);
    EXPECT_EQ(a["swing"]["state"], b["swing"]["state"]);
    // Heights are compared as whole numbers, where a tiny difference can tip one run over to the
    // next number, so a gap of 1 is allowed. Gems and state must match exactly.
    EXPECT_LE(std::abs(a["swing"]["d"].get<int>() - b["swing"]["d"].get<int>()), 1)
        << a["swing"].dump() << "\n"
        << b["swing"].dump();
}

// Follows one claim through four dumps: before it, on the board, after a restart and after the
// window has run out. The clock moves by 121 seconds, one more than the full window of 120, so the
// last dump must show it off.
TEST(SwingRun, AWatchedAdvertisementGivesTheFullWindowAndTheBoardTurnsGemsIntoDiamondsOnce) {
    ScratchFolder dir;
    GameRun run;
    const std::string onBoard = dir / "board.json";
    const std::string afterRestart = dir / "restart.json";
    // The / that joins folder and name binds tighter than +, so the path is complete before it is
    // added to the script.
    nlohmann::json end = RunSwing(dir,
                                  kIntoTheFlight + kFlight + "dump " + dir / "over.json" +
                                      "\n"
                                      "tap-ui UIManagerSwing.GetCoinsXTimes\n"
                                      "seconds 4\n"
                                      "dump " +
                                      onBoard +
                                      "\n"
                                      "restart\n"
                                      "seconds 4\n"
                                      "dump " +
                                      afterRestart +
                                      "\n"
                                      "clock +121\n"
                                      "seconds 2\n",
                                  run, {"--ads", "ready", "--ad-seconds", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json over = Read(dir / "over.json");
    nlohmann::json board = Read(onBoard);
    nlohmann::json again = Read(afterRestart);
    ASSERT_TRUE(board.is_object() && again.is_object() && over.is_object()) << run.errors;
    // Gems and diamonds are both read before the claim, which makes before + gems the exact
    // balance to expect afterwards.
    const int gems = over["swing"]["lastGems"].get<int>();
    const int before = over["player"]["Diamonds"].get<int>();
    EXPECT_EQ(board["scene"], "Scene-Dev");
    EXPECT_EQ(board["equipment"]["flightMultiRewardCoins"]["total"], 120);
    EXPECT_EQ(board["equipment"]["flightMultiRewardCoins"]["state"], "running");
    EXPECT_EQ(board["player"]["Diamonds"].get<int>(), before + gems);
    // Same sum as before the restart: a second conversion at the new start would give before + 2 *
    // gems.
    EXPECT_EQ(again["player"]["Diamonds"].get<int>(), before + gems);
    // The stored score is back at 0 once its gems are paid out, so the next start finds nothing
    // left to convert.
    EXPECT_EQ(board["prefs"]["highestGemScore"], 0);
    EXPECT_EQ(end["equipment"]["flightMultiRewardCoins"]["state"], "off");
}

// First the skipped advertisement must leave the flight scene open and unclaimed, then the plain
// claim must still go through. The dump between the two taps separates these steps.
TEST(SwingRun, ASkippedAdvertisementTriplesNothingAndTheSingleClaimStillWorks) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json end = RunSwing(dir,
                                  kIntoTheFlight + kFlight +
                                      "tap-ui UIManagerSwing.GetCoinsXTimes\n"
                                      "seconds 3\n"
                                      "dump " +
                                      dir / "skipped.json" +
                                      "\n"
                                      "tap-ui UIManagerSwing.GetCoins\n"
                                      "seconds 3\n",
                                  run, {"--ads", "skip", "--ad-seconds", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json skipped = Read(dir / "skipped.json");
    EXPECT_EQ(skipped["scene"], "1_GameScene");
    EXPECT_FALSE(skipped["swing"]["claimed"].get<bool>());
    // Read while the flight scene is still open, because the closing dump is taken on the board.
    const int reward = skipped["swing"]["reward"].get<int>();
    EXPECT_EQ(end["scene"], "Scene-Dev");
    // The plain claim gives the reward itself as window time, capped at 120: a reward of 45 gives
    // 45, one of 150 gives 120.
    EXPECT_EQ(end["equipment"]["flightMultiRewardCoins"]["total"], std::min(reward, 120));
}

TEST(SwingRun, TheBackKeyFromGameOverClaimsOnceAndReturnsToTheBoard) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json end = RunSwing(dir,
                                  kIntoTheFlight + kFlight +
                                      "key back\n"
                                      "seconds 0.2\n"
                                      "alert 0\n"
                                      "seconds 3\n",
                                  run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(end["scene"], "Scene-Dev");
    // The flag is down again once the board has taken over the flight's time, and the window
    // checked next shows that the time arrived.
    EXPECT_EQ(end["prefs"]["HasFlightTime"], 0);
    EXPECT_GT(end["equipment"]["flightMultiRewardCoins"]["total"].get<int>(), 0);
}

// The game is killed right after the claim, before the board opens: the next start
// turns the flight's gems into diamonds all the same, once.
TEST(SwingRun, AKillBetweenTheClaimAndTheBoardLosesNoGem) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    const std::string ready = dir / "ready.json";
    // Twenty thousand dumps keep the process busy without a `frames` or `seconds` line, so the
    // script does not advance the game past the claim while the test gets ready to kill it. They
    // go to still.json and leave ready.json as it was right after the claim.
    std::string standStill;
    for (int i = 0; i < 20000; ++i) {
        standStill += "dump " + (dir / "still.json") + "\n";
    }
    const std::string script =
        dir.Write("claim.txt", kIntoTheFlight + kFlight + "dump " + dir / "over.json" +
                                   "\ntap-ui UIManagerSwing.GetCoins\nframes 1\ndump " + ready +
                                   "\n" + standStill);
    // Names the save file explicitly, because the second process must open the very file that the
    // killed one leaves behind.
    GameChild child({"--headless", "--tutorial", "past", "--log-level", "error", "--seed", "22",
                     "--script", script, "--save", save},
                    dir / "claim.errors.txt");
    ASSERT_TRUE(child.Started());
    // A steady clock is used so that a change of the system time cannot stretch or cut the 60
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(ready) && !child.HasEnded() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop also ends when the child stops or time runs out, so the file has to be checked
    // again here.
    ASSERT_TRUE(std::filesystem::exists(ready)) << ScratchFolder::Read(dir / "claim.errors.txt");
    child.Kill();
    // SIGKILL is 9, so 137 is expected. Any other code would mean that the child ended by itself
    // and the kill came too late to test anything.
    EXPECT_EQ(child.Wait(), 128 + SIGKILL);
    nlohmann::json killed = Read(ready);
    EXPECT_EQ(killed["scene"], "1_GameScene");
    const int gems = Read(dir / "over.json")["swing"]["lastGems"].get<int>();
    const int before = Read(dir / "over.json")["player"]["Diamonds"].get<int>();
    // With no gems the final sum would hold even if the conversion were lost, so the test insists
    // on at least one.
    ASSERT_GT(gems, 0);

    GameRun run;
    // The restart adds a second start on the same save, which would show up as extra diamonds if
    // the gems were paid again.
    const std::string next = dir.Write("next.txt", "seconds 4\nrestart\nseconds 4\n");
    run = RunGame({"--headless", "--tutorial", "past", "--log-level", "error", "--script", next,
                   "--save", save, "--dump", dir / "next.json"},
                  dir / "next.errors.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json after = Read(dir / "next.json");
    // The starting balance comes from the killed process and the final one from the new process,
    // so the gems can have travelled only through the save file.
    EXPECT_EQ(after["player"]["Diamonds"].get<int>(), before + gems);
    EXPECT_EQ(after["prefs"]["highestGemScore"], 0);
    EXPECT_EQ(after["prefs"]["HasFlightTime"], 0);
}

}  // namespace
