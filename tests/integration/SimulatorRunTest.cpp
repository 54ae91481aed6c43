// The balance bot through the real binary: a greedy run that plays the challenges writes
// the same record for the same seed, run after run, and its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "GameProcess.h"

namespace {

// Long enough for one visit to each challenge (one every ten minutes from minute 10).
constexpr const char* kHours = "0.55";

std::string Simulate(const ScratchFolder& dir, const std::string& name) {
    const std::string out = dir / name;
    const GameRun run =
        RunGame({"--simulate", kHours, "--strategy", "greedy", "--seed", "1", "--out", out},
                dir / (name + ".errors.txt"));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GT(std::filesystem::file_size(out + "/progress.png"), 0u);
    return ScratchFolder::Read(out + "/progress.csv");
}

TEST(SimulatorRun, AGreedyRunWithTheChallengesRepeatsByteForByte) {
    ScratchFolder dir;
    const std::string first = Simulate(dir, "a");
    const std::string second = Simulate(dir, "b");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // 33 minutes: a header and a row per minute.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 34);
}

}  // namespace
