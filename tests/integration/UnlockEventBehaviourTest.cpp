// A merge that makes a car better than any the player had unlocks it: the game records the
// analytics event "Level_" with the new level, once per install, through the real binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

nlohmann::json RunUnlock(const ScratchFolder& dir, const std::string& script, GameRun& run) {
    std::string scriptPath = dir.Write("unlock.txt", script);
    run = RunGame({"--headless", "--log-level", "error", "--save", dir / "save.db", "--script",
                   scriptPath, "--dump", dir / "dump.json"},
                  dir / "errors.txt");
    return nlohmann::json::parse(ScratchFolder::Read(dir / "dump.json"), nullptr, false);
}

std::vector<std::string> LevelEvents(const nlohmann::json& dump) {
    std::vector<std::string> found;
    for (const auto& [key, count] : dump["events"].items()) {
        if (key.rfind("Level_", 0) == 0) {
            found.push_back(key + "=" + count.dump());
        }
    }
    return found;
}

// Two level-3 cars on a level-5 board whose best car so far is `best`, merged.
std::string MergeTwoThrees(int best) {
    return "set-pref int PlayerLevel 5\n"
           "set-pref int PlayerLevelUnlocked " +
           std::to_string(best) +
           "\n"
           "set-pref int ItemStatic-0-0 3\n"
           "set-pref int ItemStatic-1-0 3\n"
           "restart\n"
           "seconds 3\n"
           "drag-cell 0 0 1 0\n"
           "seconds 1\n"
           // Should the super-merge offer come up, it is declined (a hidden control is
           // not pressed, so this does nothing otherwise).
           "tap-ui UISuperMergeManager.Close\n"
           "seconds 1\n";
}

TEST(UnlockEventBehaviour, ANewBestCarRecordsItsLevelEventOnce) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump = RunUnlock(dir, MergeTwoThrees(3), run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_TRUE(dump.is_object());
    ASSERT_EQ(dump["dialog"]["dialog"], "UnlockManager") << dump["dialog"];
    EXPECT_EQ(LevelEvents(dump), std::vector<std::string>{"Level_4=1"});
    EXPECT_EQ(dump["prefs"]["AmmountCar"], 4);

    // The same car unlocked again on this install (its record was lost) is not counted again.
    dump = RunUnlock(dir, MergeTwoThrees(3), run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(dump["dialog"]["dialog"], "UnlockManager") << dump["dialog"];
    EXPECT_TRUE(LevelEvents(dump).empty()) << ::testing::PrintToString(LevelEvents(dump));
}

TEST(UnlockEventBehaviour, AMergeBelowTheBestCarRecordsNoLevelEvent) {
    ScratchFolder dir;
    GameRun run;
    nlohmann::json dump = RunUnlock(dir, MergeTwoThrees(6), run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(dump["dialog"]["dialog"], "UnlockManager") << dump["dialog"];
    EXPECT_TRUE(LevelEvents(dump).empty()) << ::testing::PrintToString(LevelEvents(dump));
}

}  // namespace
