// The merge board through the real binary: gestures from the script go through the real
// touch handling, laps pay, and a restart brings back the same cars parked and running.
#include <gtest/gtest.h>

#include <cmath>

#include "GameProcess.h"

namespace {

// Runs the game itself (no test scene) with `script`; returns the dump.
nlohmann::json RunBoard(const ScratchFolder& dir, const std::string& script, GameRun& run,
                        std::vector<std::string> extra = {}) {
    // Script, dump and error log share the test's scratch folder, so tests do not see one
    // another's output.
    std::string scriptPath = dir.Write("board.txt", script);
    std::vector<std::string> args{"--headless", "--log-level", "error",          "--script",
                                  scriptPath,   "--dump",      dir / "dump.json"};
    args.insert(args.end(), extra.begin(), extra.end());
    run = RunGame(args, dir / "errors.txt");
    // With exceptions off, a dump that does not parse comes back as a discarded value, so callers
    // check the exit code before they read it.
    return nlohmann::json::parse(ScratchFolder::Read(dir / "dump.json"), nullptr, false);
}

// Returns null when the dump has no such cell. The pointer leads into dump, which must outlive it.
const nlohmann::json* Cell(const nlohmann::json& dump, int column, int row) {
    for (const auto& c : dump["board"]["board"]["cells"]) {
        if (c["column"] == column && c["row"] == row) {
            return &c;
        }
    }
    return nullptr;
}

// Two cars of level 3 side by side and one of level 5 in the row below; the keys give column, then
// row. The three seconds let the board load before the next gesture.
const char* kParkTwoPairs =
    "set-pref int ItemStatic-0-0 3\n"
    "set-pref int ItemStatic-1-0 3\n"
    "set-pref int ItemStatic-0-1 5\n"
    "seconds 3\n";

TEST(BoardRun, StartsThroughLoadingIntoTheBoard) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump = RunBoard(dir, "seconds 3\n", run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(dump["scene"], "Scene-Dev");
    EXPECT_EQ(dump["player"]["Coins"]["value"], 5000.0);
    EXPECT_EQ(dump["board"]["board"]["cellsInPlay"], 4);
}

TEST(BoardRun, MergeSendToTrackAndLapsPay) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump = RunBoard(dir,
                                   std::string(kParkTwoPairs) +
                                       "drag-cell 0 0 1 0\n"
                                       "seconds 1\n"
                                       // A new best car opens the unlock popup first.
                                       "tap-ui UnlockManager.DisableHud\n"
                                       "seconds 1\n"
                                       "drag-cell-to-track 1 0\n"
                                       "seconds 8\n",
                                   run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json* merged = Cell(dump, 1, 0);
    // The merged car stands on the cell it was dropped on, one level above the two of level 3, and
    // the cell it came from is empty.
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ((*merged)["level"], 4);
    EXPECT_TRUE((*merged)["running"].get<bool>());
    EXPECT_EQ((*Cell(dump, 0, 0))["kind"], "none");
    EXPECT_EQ(dump["track"]["slotsUsed"], 1);
    // The merge gave experience and the laps paid coins.
    EXPECT_GT(dump["player"]["Exp"].get<int>(), 0);
    // An amount is value * 1000^unit, so 5.2 in unit 1 is 5200; the value alone could look smaller
    // than the starting 5000.
    double coins = dump["player"]["Coins"]["value"].get<double>() *
                   std::pow(1000.0, dump["player"]["Coins"]["unit"].get<int>());
    EXPECT_GT(coins, 5000.0);
}

TEST(BoardRun, TrashRemovesACar) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump =
        RunBoard(dir, std::string(kParkTwoPairs) + "drag-cell-to-trash 0 1\nseconds 1\n", run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ((*Cell(dump, 0, 1))["kind"], "none");
    // The key may be gone or hold 0 or less. The contains check comes first, because reading a
    // missing key as an int would throw.
    EXPECT_FALSE(dump["prefs"].contains("ItemStatic-0-1") &&
                 dump["prefs"]["ItemStatic-0-1"].get<int>() > 0);
}

TEST(BoardRun, RestartBringsBackParkedAndRunningCars) {
    ScratchFolder dir;
    GameRun run;
    // Both runs use this file, the only thing that passes from the first process to the second.
    std::string save = dir / "save.db";
    RunBoard(dir, std::string(kParkTwoPairs) + "drag-cell-to-track 0 1\nseconds 2\n", run,
             {"--save", save});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // This script sets no cars, so whatever stands on the board came from the save.
    nlohmann::json dump = RunBoard(dir, "seconds 3\n", run, {"--save", save});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ((*Cell(dump, 0, 0))["level"], 3);
    EXPECT_EQ((*Cell(dump, 1, 0))["level"], 3);
    EXPECT_EQ((*Cell(dump, 0, 1))["level"], 5);
    EXPECT_TRUE((*Cell(dump, 0, 1))["running"].get<bool>());
    EXPECT_EQ(dump["track"]["slotsUsed"], 1);
}

TEST(BoardRun, ClosedInteractionGateIgnoresGestures) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump = RunBoard(dir,
                                   std::string(kParkTwoPairs) +
                                       "action SetStateInteractGame false\n"
                                       "drag-cell 0 0 1 0\nseconds 1\n",
                                   run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The same drag merges the pair in the test above; here both cars keep level 3.
    EXPECT_EQ((*Cell(dump, 0, 0))["level"], 3);
    EXPECT_EQ((*Cell(dump, 1, 0))["level"], 3);
}

}  // namespace
