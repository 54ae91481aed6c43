// The bonus car and the lucky wheel through the real binary: spins come back on the UTC
// clock while the game is closed, a spin's reward survives a kill and is paid once, a
// skipped advertisement pays nothing, and the HUD's offer opens either panel.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "GameChild.h"
#include "GameProcess.h"
#include "platform/DateTime.h"

namespace {

// Runs that are handed this value through --utc begin at the same moment, so a later start can be
// written as plain text: the kill test comes back at 00:05:00 on the same day, five minutes on.
const char* kStart = "01/01/2026 00:00:00";

// Exceptions are switched off in the parse, so a dump cut off in the middle comes back as a
// discarded value, for which is_object() is false. A test that may meet one checks that before it
// looks up a key.
nlohmann::json Load(const std::string& path) {
    return nlohmann::json::parse(ScratchFolder::Read(path), nullptr, false);
}

// Each call uses the same file names inside dir, so a test with two runs has its script dump under
// a name of its own, or reads end.json before the next call. Passing the same save path again is
// what carries the player's state from one run to the next.
GameRun RunWith(const ScratchFolder& dir, const std::string& save, const std::string& script,
                std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless",
                                  "--log-level",
                                  "error",
                                  "--save",
                                  save,
                                  "--script",
                                  dir.Write("script.txt", script),
                                  "--dump",
                                  dir / "end.json",
                                  "--ad-seconds",
                                  "0.2"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGame(args, dir / "errors.txt");
}

// One whole spin: the advertisement, the turn, the card, the tap on it.
const char* kOneSpin =
    "tap-ui WheelLuckyManager.DoSpinLuckyWheel\n"
    "seconds 6\n"
    "tap-ui WheelLuckyManager.TapToGetReward\n"
    "seconds 2\n";

// The first run spends all three spins, the second opens the same save 25 minutes after the
// recorded clock start. Two spins back and ten minutes to wait put the third one 35 minutes after
// that start.
TEST(WheelRun, ThreeSpinsThenTwentyFiveMinutesClosedGiveTwoSpinsAndTenMinutesToWait) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    std::string script = "seconds 2\ntap-ui UIGameManager.OpenWheelLucky\nseconds 1\n";
    for (int i = 0; i < 3; ++i) {
        // The panel stays open between spins, so it is opened once before the loop and only the
        // spin itself is repeated.
        script += kOneSpin;
    }
    script += "dump " + (dir / "spent.json") + "\nquit\n";
    GameRun run = RunWith(dir, save, script, {"--ads", "ready", "--utc", kStart});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json spent = Load(dir / "spent.json");
    EXPECT_EQ(spent["wheel"]["spins"], 0);
    // A null here means that the last card was tapped and its reward paid, so the second run
    // starts with nothing owed.
    EXPECT_EQ(spent["wheel"]["pending"], nullptr);
    const std::string clockStart = spent["wheel"]["lastSpin"];

    DateTime started;
    ASSERT_TRUE(DateTime::TryParse(clockStart, started));
    // The 1500 seconds are counted from the time the game stored, not from kStart, so the result
    // does not depend on how long the three spins took.
    const std::string back = started.AddSeconds(25 * 60).ToText();
    run = RunWith(dir, save, "seconds 2\ntap-ui UIGameManager.OpenWheelLucky\nframes 2\n",
                  {"--utc", back});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json wheel = Load(dir / "end.json")["wheel"];
    EXPECT_EQ(wheel["spins"], 2);
    EXPECT_EQ(wheel["spinsText"], "2/3");
    EXPECT_EQ(wheel["countdown"], "10:00");
    EXPECT_EQ(wheel["secondsToNext"], 600);
}

// RunGame waits for a normal end, so this test holds the process itself. It kills the game after
// the reward is drawn and before the card is tapped, then lets two further starts show that the
// draw is paid once.
TEST(WheelRun, ASpinKilledBeforeItsCardIsTappedIsPaidAtTheNextStartOnce) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    const std::string mid = dir / "mid.json";
    // Fresh start: the wheel's first spin is drawn with this seed as diamonds.
    const std::string script =
        "seconds 2\ntap-ui UIGameManager.OpenWheelLucky\nseconds 1\n"
        "tap-ui WheelLuckyManager.DoSpinLuckyWheel\nseconds 1.5\n"
        "dump " +
        mid + "\nseconds 100000\n";
    {
        // The script ends in a very long wait, so the game is still running when it is killed and
        // never reaches a normal exit.
        GameChild child({"--headless", "--log-level", "error", "--save", save, "--script",
                         dir.Write("spin.txt", script), "--ads", "ready", "--ad-seconds", "0.2",
                         "--seed", "1", "--utc", kStart},
                        dir / "errors.txt");
        ASSERT_TRUE(child.Started());
        // Up to 600 polls of 50 ms give the dump about 30 seconds to appear. If it never does, the
        // loop just ends and the is_object() check below fails with the game's error output.
        for (int i = 0; i < 600 && !std::filesystem::exists(mid); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The file exists from the moment it is opened, so a short pause lets the game finish
        // writing it before the kill.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        child.Kill();
        // The process has to be gone before the next run opens the same save.
        child.Wait();
    }
    const nlohmann::json spinning = Load(mid);
    ASSERT_TRUE(spinning.is_object()) << ScratchFolder::Read(dir / "errors.txt");
    ASSERT_EQ(spinning["wheel"]["state"], "spinning");
    // The checks below compare the diamond balance, so they only mean something if the draw was
    // diamonds.
    ASSERT_EQ(spinning["wheel"]["pending"]["reward"], "diamonds");
    const int quantity = spinning["wheel"]["pending"]["quantity"];
    const int before = spinning["player"]["Diamonds"];

    // This script never touches the wheel: the payment has to come from the start alone. paid.json
    // holds the state before the restart and end.json the state after it.
    GameRun run =
        RunWith(dir, save, "seconds 3\ndump " + (dir / "paid.json") + "\nrestart\nseconds 3\n",
                {"--utc", "01/01/2026 00:05:00"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json paid = Load(dir / "paid.json");
    EXPECT_EQ(paid["player"]["Diamonds"], before + quantity);
    EXPECT_EQ(paid["wheel"]["pending"], nullptr);
    // The restart finds nothing left to pay.
    EXPECT_EQ(Load(dir / "end.json")["player"]["Diamonds"], before + quantity);
}

TEST(BonusRun, ASkippedAdvertisementGrantsNothingAndKeepsTheOffer) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    // With this seed the bonus panel draws diamonds.
    GameRun run = RunWith(dir, save,
                          "seconds 2\ntap-bonus\nseconds 1\ndump " + (dir / "open.json") +
                              "\ntap-ui UIBonusManager.WatchAdsForReward\nseconds 3\n",
                          {"--ads", "skip", "--seed", "1", "--utc", kStart});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json open = Load(dir / "open.json");
    ASSERT_EQ(open["bonus"]["open"], true);
    ASSERT_EQ(open["bonus"]["drawn"], "diamonds");
    const nlohmann::json end = Load(dir / "end.json");
    // The balance is compared with the one in open.json, taken just before the advertisement, so
    // the test does not rely on what a fresh save starts with.
    EXPECT_EQ(end["player"]["Diamonds"], open["player"]["Diamonds"]);
    // On this fresh save the date is still the one that stands for a bonus not yet taken, so the
    // skipped advertisement did not start the wait for the next car.
    EXPECT_EQ(end["bonus"]["lastTaken"], "01/01/2000");
    EXPECT_EQ(end["bonus"]["open"], true);
    EXPECT_EQ(end["bonus"]["carShown"], true);
}

TEST(BonusRun, AWatchedAdvertisementGrantsTheDrawAndSendsTheCarAwayForTwoMinutes) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    GameRun run =
        RunWith(dir, save,
                "seconds 2\ntap-bonus\nseconds 1\ntap-ui UIBonusManager.WatchAdsForReward\n"
                "seconds 2\n",
                {"--ads", "ready", "--seed", "1", "--utc", kStart});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json end = Load(dir / "end.json");
    // The save is fresh, so 5 is the whole balance after the grant, not a difference.
    EXPECT_EQ(end["player"]["Diamonds"], 5);
    EXPECT_EQ(end["bonus"]["open"], false);
    EXPECT_EQ(end["bonus"]["carShown"], false);
    // Two minutes are 120 seconds. The script plays on for up to two seconds after the grant, so a
    // bound of 117 leaves a little room.
    EXPECT_GE(end["bonus"]["secondsToNext"].get<int>(), 117);
}

// The HUD's offer 90 s after the start tosses a coin; seed 1 opens the bonus panel, seed 2
// the speed-up panel. Either way a close schedules the next offer.
TEST(BonusRun, TheRandomOfferOpensTheBonusOrTheSpeedUpPanelAndComesBack) {
    // The seed decides which panel opens, so each row pairs it with the dialog expected and the
    // control that closes that dialog.
    struct Case {
        const char* seed;
        const char* dialog;
        const char* close;
    };
    for (const Case& c : {Case{"1", "BonusManager", "BonusManager.DisableBonusManager"},
                          Case{"2", "SpeedUpManager", "UISpeedUpManager.Close"}}) {
        SCOPED_TRACE(c.dialog);
        ScratchFolder dir;
        // 95 seconds pass the 90-second mark with five to spare, and the second wait does the same
        // for the offer scheduled by the close.
        GameRun run = RunWith(
            dir, dir / "save.db",
            "seconds 95\ndump " + (dir / "offer.json") + "\ntap-ui " + c.close + "\nseconds 95\n",
            {"--seed", c.seed, "--utc", kStart});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(Load(dir / "offer.json")["dialog"]["dialog"], c.dialog);
        // The next offer tosses the coin again, so only the presence of a dialog is checked, not
        // which one it is.
        EXPECT_NE(Load(dir / "end.json")["dialog"]["dialog"], nullptr);
    }
}

}  // namespace
