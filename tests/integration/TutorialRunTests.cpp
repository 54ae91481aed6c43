// The guided tutorial through the real binary: a fresh save plays it to its stored end
// with the touches a player would make, a restart does not run it again, and a run cut
// short starts again from its first message.
#include <gtest/gtest.h>

#include <string>

#include "GameChild.h"

namespace {

// Presses the touch box nine times, then lets a second pass: each press shortens its
// reload by a second, so this fills it once.
std::string FillTouchBox() {
    std::string s;
    for (int i = 0; i < 9; ++i) {
        s += "tap-ui UIGameManager.GetReward\n";
    }
    return s + "seconds 1\n";
}

// The three welcome messages move on with a press anywhere.
const char* kWelcome =
    "seconds 4\n"
    "tap 540 300\nseconds 1\ntap 540 300\nseconds 1\ntap 540 300\nseconds 2\n";

// Every step of the guided run, played with the real touches on a fresh save (the car
// levels follow the fixed random stream of a headless run).
std::string WholeTutorial() {
    return std::string(kWelcome) +
           // The touch box twice.
           FillTouchBox() + FillTouchBox() + "seconds 0.5\n" +
           // Merge, close the new car's popup, send it to the track.
           "drag-cell 1 0 1 1\nseconds 1\n"
           "tap-ui UnlockManager.DisableHud\nseconds 1.5\n"
           "drag-cell-to-track 1 1\nseconds 4\n"
           // Call it back.
           "tap-cell 1 1\nseconds 2\n" +
           // The touch box twice more, two merges and the send that ends it.
           FillTouchBox() + FillTouchBox() + "seconds 0.5\n" +
           "drag-cell 0 0 1 0\nseconds 1.5\n"
           "drag-cell 1 0 1 1\nseconds 1\n"
           "tap-ui UnlockManager.DisableHud\nseconds 1.5\n"
           "drag-cell-to-track 1 1\nseconds 2\n";
}

const nlohmann::json& Tutorial(const BoardRun& run) {
    return run.dump["tutorial"];
}

TEST(TutorialRun, AFreshSavePlaysTheWholeTutorialAndItNeverRunsAgain) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    BoardRun first = RunBoard(dir, "first", WholeTutorial(), save, {"--tutorial", "play"});
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const nlohmann::json& done = Tutorial(first);
    EXPECT_TRUE(done["completed"].get<bool>());
    EXPECT_FALSE(done["running"].get<bool>());
    EXPECT_TRUE(done["bannerRequested"].get<bool>());
    EXPECT_EQ(done["locks"], (nlohmann::json{{"interface", false}, {"board", false}}));
    EXPECT_EQ(first.dump["prefs"]["TutorialId-1"], 1);
    EXPECT_EQ(first.dump["track"]["slotsUsed"], 1);

    BoardRun again = RunBoard(dir, "again", "seconds 5\n", save, {"--tutorial", "play"});
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_FALSE(Tutorial(again)["running"].get<bool>());
    EXPECT_FALSE(Tutorial(again)["messageShown"].get<bool>());
    EXPECT_EQ(Tutorial(again)["sequence"], "none");
}

TEST(TutorialRun, ARestartInTheMiddleStartsAgainFromTheFirstMessage) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    const std::string script = std::string(kWelcome) + "dump " + (dir / "middle.json") +
                               "\n"
                               "restart\n"
                               "seconds 4\n";
    BoardRun run = RunBoard(dir, "restart", script, save, {"--tutorial", "play"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json middle =
        nlohmann::json::parse(ScratchFolder::Read(dir / "middle.json"), nullptr, false);
    ASSERT_TRUE(middle.is_object());
    EXPECT_EQ(middle["tutorial"]["step"], "how_to_touch_box");
    EXPECT_EQ(middle["tutorial"]["locks"]["board"], true);

    const nlohmann::json& after = Tutorial(run);
    EXPECT_TRUE(after["running"].get<bool>());
    EXPECT_EQ(after["step"], "message");
    EXPECT_EQ(after["message"], "Welcome, racer!");
    EXPECT_EQ(after["waitsFor"], "tap");
    EXPECT_FALSE(after["completed"].get<bool>());
    EXPECT_FALSE(after["bannerRequested"].get<bool>());
}

TEST(TutorialRun, ScriptedRunsStartPastTheTutorialWithoutHints) {
    ScratchFolder dir;
    // No choice given: the helpers start past it.
    BoardRun run = RunBoard(dir, "past", "seconds 30\n", "");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json& tutorial = Tutorial(run);
    EXPECT_TRUE(tutorial["completed"].get<bool>());
    EXPECT_FALSE(tutorial["running"].get<bool>());
    EXPECT_FALSE(tutorial["idleHints"].get<bool>());
    EXPECT_FALSE(tutorial["handShown"].get<bool>());
    EXPECT_EQ(tutorial["locks"], (nlohmann::json{{"interface", false}, {"board", false}}));
}

TEST(TutorialRun, IdleHintsShowAfterTheIdleTimeAndAPressEndsThem) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    const std::string script =
        "set-pref int ItemStatic-0-0 2\n"
        "set-pref int ItemStatic-1-0 2\n"
        "seconds 13\n"
        "dump " +
        (dir / "early.json") +
        "\n"
        "seconds 8\n"
        "dump " +
        (dir / "hint.json") +
        "\n"
        "tap 540 300\n"
        "seconds 1\n";
    // Stored as done by an earlier run; this one plays with the tutorial's own settings.
    BoardRun past = RunBoard(dir, "past", "seconds 1\n", save);
    ASSERT_EQ(past.exitCode, 0) << past.errors;
    BoardRun run = RunBoard(dir, "hints", script, save, {"--tutorial", "play"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto early = nlohmann::json::parse(ScratchFolder::Read(dir / "early.json"));
    EXPECT_FALSE(early["tutorial"]["handShown"].get<bool>());
    EXPECT_FALSE(early["tutorial"]["running"].get<bool>());
    const auto hint = nlohmann::json::parse(ScratchFolder::Read(dir / "hint.json"));
    EXPECT_TRUE(hint["tutorial"]["running"].get<bool>());
    EXPECT_EQ(hint["tutorial"]["waitsFor"], "tap");
    EXPECT_EQ(hint["tutorial"]["locks"], (nlohmann::json{{"interface", false}, {"board", false}}));
    EXPECT_FALSE(Tutorial(run)["handShown"].get<bool>());
    EXPECT_FALSE(Tutorial(run)["running"].get<bool>());
}

TEST(TutorialRun, StepsWithoutATargetAreSkipped) {
    ScratchFolder dir;
    // A full board of four different cars: no free cell for a box and no pair to merge,
    // so after the messages the first step with something to show is the send.
    const std::string script =
        "set-pref int ItemStatic-0-0 1\nset-pref int ItemStatic-1-0 2\n"
        "set-pref int ItemStatic-0-1 3\nset-pref int ItemStatic-1-1 4\n"
        "seconds 4\n"
        "tap 540 300\nseconds 1\ntap 540 300\nseconds 1\ntap 540 300\nseconds 4\n";
    BoardRun run = RunBoard(dir, "full", script, "", {"--tutorial", "play"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json& tutorial = Tutorial(run);
    EXPECT_EQ(tutorial["step"], "how_to_earning_coins");
    EXPECT_EQ(tutorial["waitsFor"], "action");
    EXPECT_EQ(tutorial["locks"], (nlohmann::json{{"interface", true}, {"board", false}}));
    ASSERT_TRUE(tutorial["handShown"].get<bool>());
    EXPECT_EQ(tutorial["hand"]["clip"], "normal");
}

}  // namespace
