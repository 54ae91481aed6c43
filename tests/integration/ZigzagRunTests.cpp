// Scripted runs of the zig-zag challenge: a run that turns at every corner wins and pays
// the board once, a car that never turns leaves the road, a continue carries the score,
// the frame length does not change the run, and the board never inherits a run's speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

// Starts the car, then turns `corners` times, each just before the middle of the turn
// piece (the car swings through the corner's square).
std::string TurnAtCorners(int corners) {
    // The first turn only sets the car moving, so the script holds one more turn than corners:
    // TurnAtCorners(3) writes four.
    std::string s = "scene CS_Game\nframes 3\nturn\n";
    for (int i = 0; i < corners; ++i) {
        // The last number bounds the wait, so a car that never gets near a corner cannot hold the
        // script for ever.
        s += "until zigzag.nextTurn <= 0.6 20\nturn\n";
    }
    return s;
}

// The result refers into the dump passed in, which must outlive it. The lookup on a const object
// does not add a missing key, so the dump must contain "zigzag".
const nlohmann::json& Zigzag(const nlohmann::json& dump) {
    return dump["zigzag"];
}

// The state is dumped at the moment of victory and again after a restart. Comparing the two shows
// both what the win paid and that the restart did not pay it a second time.
TEST(ZigzagRun, TurningAtEveryCornerWinsLevelOneAndPaysOnce) {
    ScratchFolder dir;
    GameRun run;
    const std::string script = TurnAtCorners(3) +
                               "until zigzag.state == victory 30\n"
                               "dump " +
                               dir / "won.json" +
                               "\n"
                               "tap-ui ZIRGameController.Restart\n"
                               "frames 5\n";
    nlohmann::json dump = RunScript(dir, script, {}, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json won = nlohmann::json::parse(ScratchFolder::Read(dir / "won.json"));
    // Pick-ups are worth 100 points here, so four of them make 400, still short of 443, and the
    // fifth reaches 500.
    EXPECT_EQ(Zigzag(won)["target"], 443);
    EXPECT_EQ(Zigzag(won)["score"], 500);  // the fifth pick-up wins
    // 500 points × car 1 × 30 = 15 000 coins = 15 at unit 1.
    EXPECT_DOUBLE_EQ(won["prefs"]["Mode3Coin"].get<double>(), 15.0);
    EXPECT_EQ(won["prefs"]["Mode3Unit"], 1);
    EXPECT_EQ(won["prefs"]["Mode3Level"], 2);
    EXPECT_EQ(won["prefs"]["Money"], 500);
    // The restarted run is a new one at the next level; the win was not paid again.
    EXPECT_EQ(Zigzag(dump)["state"], "ready");
    EXPECT_EQ(Zigzag(dump)["score"], 0);
    // A target of 486 in place of 443 shows that the restarted run took up the level stored by the
    // win.
    EXPECT_EQ(Zigzag(dump)["target"], 486);
    EXPECT_DOUBLE_EQ(dump["prefs"]["Mode3Coin"].get<double>(), 15.0);
    EXPECT_EQ(dump["prefs"]["Mode3Level"], 2);
}

TEST(ZigzagRun, AWinIsAddedToCoinsStillWaiting) {
    ScratchFolder dir;
    GameRun run;
    // The waiting coins are stored before the scene loads. Both amounts are at unit 1, so they add
    // directly: 2.5 + 15 = 17.5.
    const std::string script = "set-pref float Mode3Coin 2.5\nset-pref int Mode3Unit 1\n" +
                               TurnAtCorners(3) + "until zigzag.state == victory 30\n";
    nlohmann::json dump = RunScript(dir, script, {}, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_DOUBLE_EQ(dump["prefs"]["Mode3Coin"].get<double>(), 17.5);
    EXPECT_EQ(dump["prefs"]["Mode3Unit"], 1);
}

// The single turn starts the car, which then drives straight on past the first corner.
TEST(ZigzagRun, NeverTurningLeavesTheRoadWithinSecondsAndPaysNothing) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump = RunScript(
        dir, "scene CS_Game\nframes 3\nturn\nuntil zigzag.state == gameover 8\n", {}, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(Zigzag(dump)["car"].is_null());
    // An unpaid run need not have written these keys at all, so value() supplies the default: a
    // missing key and an untouched one both pass.
    EXPECT_EQ(dump["prefs"].value("Mode3Coin", 0.0), 0.0);
    EXPECT_EQ(dump["prefs"].value("Mode3Level", 1), 1);
}

// The stored score is used up by the start that reads it. Were it left in place, each later run
// would begin with the same 300 points.
TEST(ZigzagRun, AStartCoinIsReadAndClearedAtTheNextStart) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump =
        RunScript(dir, "set-pref int Mode3StartCoin 300\nscene CS_Game\nframes 3\n", {}, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Zigzag(dump)["score"], 300);
    EXPECT_EQ(dump["prefs"]["Mode3StartCoin"], 0);
}

// Two corners are turned and the third is missed, so the run is lost with at least 200 points. The
// continue plays an advertisement, stores the score in Mode3StartCoin and starts a run that reads
// it.
TEST(ZigzagRun, AContinueAfterALossCarriesTheScore) {
    ScratchFolder dir;
    GameRun run;
    // The order of the waits matters: first the score is earned, then the loss comes, then the
    // advertisement must end before the stored score appears. The last three frames let the new
    // run read and clear it.
    const std::string script = TurnAtCorners(2) +
                               "until zigzag.score >= 200 20\n"
                               "until zigzag.state == gameover 20\n"
                               "tap-ui ZIRLoadLevel.RestartLevel\n"
                               "until prefs.Mode3StartCoin > 0 30\n"
                               "frames 3\n";
    nlohmann::json dump = RunScript(dir, script, {"--ads", "ready", "--ad-seconds", "1"}, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GE(Zigzag(dump)["score"].get<int>(), 200);
    EXPECT_EQ(dump["prefs"]["Mode3StartCoin"], 0);
    // The continue carries the points over as score only; no coins are paid for a lost run.
    EXPECT_EQ(dump["prefs"].value("Mode3Coin", 0.0), 0.0);
}

// The run is left from the pause panel while its time scale is above 1, which is when a leftover
// speed would show on the board.
TEST(ZigzagRun, TheBoardRunsAtNormalSpeedAfterSpeedUps) {
    ScratchFolder dir;
    GameRun run;
    // A high level's target lies past the first speed-up.
    const std::string script = "set-pref int Mode3Level 30\n" + TurnAtCorners(5) +
                               "until zigzag.timeScale > 1 30\n"
                               "tap-ui ZIRGameController.Pause\n"
                               "tap-ui ZIRLoadLevel.BackToMain\n"
                               "frames 5\n"
                               "dump " +
                               dir / "board.json" +
                               "\n"
                               "frames 60\n";
    nlohmann::json dump = RunScript(dir, script, {}, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json board = nlohmann::json::parse(ScratchFolder::Read(dir / "board.json"));
    EXPECT_EQ(board["scene"], "Scene-Dev");
    // Sixty frames of 1/60 s are one second of game time on the board.
    EXPECT_NEAR(dump["time"].get<double>() - board["time"].get<double>(), 1.0, 1e-3);
}

TEST(ZigzagRun, HalfTheFrameRateDrivesTheSameRun) {
    // Waiting for any state other than playing lets the run end in a win or a loss, so the scores
    // are compared whichever way it went.
    const std::string script = TurnAtCorners(3) + "until zigzag.state != playing 20\n";
    int scores[2] = {0, 0};
    // These are frames of 1/60 and 1/30 of a second.
    const char* frames[2] = {"0.0166666667", "0.0333333333"};
    for (int i = 0; i < 2; ++i) {
        ScratchFolder dir;
        GameRun run;
        nlohmann::json dump = RunScript(dir, script, {"--frame-seconds", frames[i]}, &run);
        ASSERT_EQ(run.exitCode, 0) << frames[i] << ": " << run.errors;
        scores[i] = Zigzag(dump)["score"].get<int>();
    }
    // The script reacts once per frame, so longer frames turn slightly later; a difference of one
    // 100-point pick-up is allowed.
    EXPECT_LE(std::abs(scores[0] - scores[1]), 100);
    // Two runs that scored nothing would pass the comparison above, so at least one real pick-up
    // is required.
    EXPECT_GT(scores[0], 0);
}

TEST(ZigzagRun, TheHudEntryLaunchesTheRunAndEveryWayOutLeadsBackToTheBoard) {
    struct Case {
        const char* name;
        std::string leave;
    };
    // The road scene is already open when these parts run, so they begin with the turn that starts
    // the car.
    const std::string lose = "turn\nuntil zigzag.state == gameover 10\n";
    // The scene line and its three frames are cut off because the run must be entered through the
    // HUD, not loaded directly. The text removed has to match the opening of TurnAtCorners, so a
    // change there is needed here too.
    const std::string win =
        TurnAtCorners(3).substr(std::string("scene CS_Game\nframes 3\n").size()) +
        "until zigzag.state == victory 30\n";
    const std::vector<Case> cases = {
        {"pause, then back",
         "turn\nframes 10\ntap-ui ZIRGameController.Pause\n"
         "tap-ui ZIRLoadLevel.BackToMain\n"},
        {"the back button after a loss", lose + "tap-ui ZIRLoadLevel.BackToMain\n"},
        {"the back key after a loss", lose + "key back\n"},
        {"the back button after a win", win + "tap-ui ZIRLoadLevel.BackToMain\n"},
        {"doubled coins after a win", win + "tap-ui ZIRLoadLevel.BtnBackDoubleCoin\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        GameRun run;
        // Each case shares the way in and the final wait for the board; only the middle part
        // differs. A fresh folder keeps one case's coins and level out of the next.
        const std::string script =
            "scene Scene-Dev\nseconds 3\ntap-ui GameManager.OpenMode3\n"
            "until scene == CS_Game 10\nframes 3\n" +
            c.leave + "until scene == Scene-Dev 20\nframes 5\n";
        nlohmann::json dump = RunScript(
            dir, script, {"--tutorial", "past", "--ads", "ready", "--ad-seconds", "1"}, &run);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(dump["scene"], "Scene-Dev");
    }
}

}  // namespace
