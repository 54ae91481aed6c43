// Scripted runs of the real binary: determinism, script errors, the save across runs,
// controls pressed by name, restarts, the clock and screenshots.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

// Each test runs the game binary in a scratch folder of its own and judges it by exit code, error
// output and dump. RunScript writes the script to script.txt, adds the usual flags and hands back
// the parsed dump.json, while the exit code and errors come back through the GameRun pointer. Runs
// within a test share a save only when they pass the same "--save" path. A dump that is missing or
// malformed comes back as a discarded JSON value, so the exit code is usually asserted before the
// dump is indexed.
const char* kBusyScript =
    "# a little of everything\n"
    "frames 2\n"
    "tap-ui Fixture.Press\n"
    "tap 540 1536\n"
    "drag 100 100 900 1800\n"
    "seconds 2.5\n"
    "clock +3600\n"
    "set-pref string Note \"two words\"\n"
    "pause\n"
    "resume\n"
    "focus off\n"
    "focus on\n"
    "frames 40\n";

TEST(HeadlessRun, SameScriptSameSeedGivesIdenticalDump) {
    ScratchFolder a;
    ScratchFolder b;
    GameRun runA;
    GameRun runB;
    // Seed and start time are both pinned, and each run has its own folder, so the two dumps can
    // be compared byte for byte.
    RunScript(a, kBusyScript, {"--seed", "7", "--utc", "03/07/2024 18:05:09"}, &runA);
    RunScript(b, kBusyScript, {"--seed", "7", "--utc", "03/07/2024 18:05:09"}, &runB);
    ASSERT_EQ(runA.exitCode, 0) << runA.errors;
    ASSERT_EQ(runB.exitCode, 0) << runB.errors;
    std::string dumpA = ScratchFolder::Read(a / "dump.json");
    // A missing file reads as empty text, so without this check two absent dumps would count as
    // equal.
    EXPECT_FALSE(dumpA.empty());
    EXPECT_EQ(dumpA, ScratchFolder::Read(b / "dump.json"));
}

TEST(HeadlessRun, DumpHoldsSceneFrameTimeClockAndPrefs) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump =
        RunScript(dir, "frames 1\ntap-ui Fixture.Press\ntap-ui Fixture.Press\nseconds 1\n",
                  {"--utc", "12/31/2025 23:59:58"}, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_TRUE(dump.is_object()) << run.errors;
    EXPECT_EQ(dump["scene"], "EngineFixture");
    // Presses are pressed through the interface, once each.
    EXPECT_EQ(dump["prefs"]["Fixture.Presses"], 2);
    // 1 frame + 60 frames of 1/60 s, and the clock followed them.
    EXPECT_EQ(dump["frame"], 61);
    // 61 frames of 1/60 s make about 1.017 s; the fraction does not show, so 23:59:58 becomes
    // 23:59:59.
    EXPECT_EQ(dump["utc"], "12/31/2025 23:59:59");
    EXPECT_EQ(dump["prefs"]["Fixture.Starts"], 1);
    // The end of the script leaves like a player: paused, at the moment it ended.
    EXPECT_EQ(dump["prefs"]["Fixture.Paused"], "12/31/2025 23:59:59");
    EXPECT_TRUE(dump["ui"].is_array());
}

// A script with one bad line, and the text its error must contain: the file name RunScript uses,
// the line number and the start of the message.
struct BadScript {
    const char* script;
    const char* where;
};

class MalformedScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(MalformedScript, StopsBeforeRunningAndNamesTheLine) {
    ScratchFolder dir;
    GameRun run;
    RunScript(dir, GetParam().script, {}, &run);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find(GetParam().where), std::string::npos) << run.errors;
    // Nothing ran: no dump was written.
    EXPECT_TRUE(ScratchFolder::Read(dir / "dump.json").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScript,
    ::testing::Values(BadScript{"frames 1\n\nfly away\n", "script.txt:3: unknown command"},
                      BadScript{"frames -2\n", "script.txt:1: frames"},
                      BadScript{"frames 1\npointer sideways 1 2\n", "script.txt:2: pointer"},
                      BadScript{"tap 10\n", "script.txt:1: tap"},
                      BadScript{"set-pref int Level ten\n", "script.txt:1: set-pref"},
                      BadScript{"focus maybe\n", "script.txt:1: focus"},
                      BadScript{"dump \"open quote\n", "script.txt:1: unterminated"}));

TEST(HeadlessRun, FailingCommandStopsWithItsLine) {
    ScratchFolder dir;
    GameRun run;
    // The command is well formed, unlike those of MalformedScript; it is the scene name that
    // cannot be satisfied.
    RunScript(dir, "frames 1\nscene Nowhere\nframes 1\n", {}, &run);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("script.txt:2: scene"), std::string::npos) << run.errors;
}

TEST(HeadlessRun, SaveSurvivesProcessRestart) {
    ScratchFolder dir;
    std::string save = dir / "save.db";
    GameRun run;
    RunScript(dir, "set-pref int Coins 42\nset-pref float Ratio 0.5\nframes 2\n", {"--save", save},
              &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json dump = RunScript(dir, "frames 2\n", {"--save", save}, &run);
    // The first run's dump.json is still in the folder, so a clean exit is needed before trusting
    // that the dump read is the second run's.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(dump["prefs"]["Coins"], 42);
    // 0.5 is exact in binary, so storing it as a float loses nothing.
    EXPECT_DOUBLE_EQ(dump["prefs"]["Ratio"].get<double>(), 0.5);
    // Each process start adds one to the stored count: 1 after the first run, 2 after the second.
    EXPECT_EQ(dump["prefs"]["Fixture.Starts"], 2);
}

TEST(HeadlessRun, WithoutSaveEachRunStartsEmpty) {
    ScratchFolder dir;
    // Neither run passes "--save", though both use the same folder; a value carried over would
    // show up as Coins in the second dump.
    RunScript(dir, "set-pref int Coins 42\n", {});
    nlohmann::json dump = RunScript(dir, "frames 1\n", {});
    EXPECT_FALSE(dump["prefs"].contains("Coins"));
}

TEST(HeadlessRun, RestartKeepsSaveClockAndStartsAgain) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump =
        RunScript(dir, "frames 1\ntap-ui Fixture.Press\nseconds 1\nrestart\nframes 2\n",
                  {"--utc", "01/01/2030 00:00:00"}, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(dump["prefs"]["Fixture.Starts"], 2);
    // The press came before the restart, so finding it here shows that the prefs outlived the
    // session.
    EXPECT_EQ(dump["prefs"]["Fixture.Presses"], 1);
    // The new session counts its own frames; the clock kept going.
    EXPECT_EQ(dump["frame"], 2);
    // 1 + 60 + 2 frames make 63/60 = 1.05 s across both sessions, shown as one second.
    EXPECT_EQ(dump["utc"], "01/01/2030 00:00:01");
}

TEST(HeadlessRun, HiddenOrUnknownControlIsNotPressed) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump = RunScript(
        dir, "scene Scene-Empty\nframes 1\ntap-ui Fixture.Press\ntap-ui Nobody.Home\nframes 1\n",
        {}, &run);
    // That scene has no such controls: nothing happens, the run goes on.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The key must be absent, not zero: it appears only once a press has been counted.
    EXPECT_FALSE(dump["prefs"].contains("Fixture.Presses"));
}

TEST(HeadlessRun, SequencesAndPathLapsFollowTheFrames) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump = RunScript(dir, "seconds 3.2\n", {}, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Whole seconds are counted, so 3.2 s gives 3; a second 2 s lap would need 4 s.
    EXPECT_EQ(dump["prefs"]["Fixture.RealSeconds"], 3);
    // A 2 s lap: one lap in 3.2 s.
    EXPECT_EQ(dump["prefs"]["Fixture.Laps"], 1);
}

TEST(HeadlessRun, ScreenshotWritesAPicture) {
    ScratchFolder dir;
    GameRun run;
    std::string shot = dir / "shot.png";
    RunScript(dir, "frames 3\nscreenshot " + shot + "\n", {}, &run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::string png = ScratchFolder::Read(shot);
    // Guards the substr below, which throws when its start lies past the end; a PNG signature
    // alone takes 8 bytes.
    ASSERT_GT(png.size(), 8u);
    // Byte 0 of the signature is not a letter; the name follows in bytes 1 to 3.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(HeadlessRun, UnknownFlagIsRefused) {
    ScratchFolder dir;
    // RunGame is called directly, so no script or dump flags are added, only the tutorial choice.
    GameRun run = RunGame({"--headless", "--fly"}, dir / "errors.txt");
    // The exact code matters: RunGame's child exits with 127 when the binary cannot be executed,
    // which a mere non-zero check would accept.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("--fly"), std::string::npos);
}

}  // namespace
