// The idle loop through the real binary: a fresh start buys two cars, merges them, sends
// the result to the track and plays ten minutes; the player leaves, comes back two hours
// later, and the offline panel offers what the table promises, paid exactly once.
#include <gtest/gtest.h>

#include <cmath>

#include "GameProcess.h"
#include "platform/DateTime.h"

namespace {

double Big(const nlohmann::json& v) {
    return v["value"].get<double>() * std::pow(1000.0, v["unit"].get<int>());
}

DateTime Moment(const nlohmann::json& text) {
    DateTime out;
    EXPECT_TRUE(DateTime::TryParse(text.get<std::string>(), out)) << text;
    return out;
}

const char* kPlayTenMinutes =
    "seconds 3\n"
    "tap-ui GameManager.MainBuyCar\n"
    "seconds 1\n"
    "tap-ui GameManager.MainBuyCar\n"
    "seconds 2\n"
    // Open both boxes, merge the two cars, close the unlock popup, race the new car.
    "tap-cell 1 0\n"
    "tap-cell 0 1\n"
    "seconds 2\n"
    "drag-cell 1 0 0 1\n"
    "seconds 2\n"
    "tap-ui UnlockManager.DisableHud\n"
    "seconds 1\n"
    "drag-cell-to-track 0 1\n"
    "seconds 600\n";

TEST(OfflineRun, TwoHoursAwayPayTheTablesShareOnce) {
    ScratchFolder dir;
    std::string save = dir / "save.db";
    std::string first = dir.Write("first.txt", kPlayTenMinutes);
    GameRun run = RunGame({"--headless", "--log-level", "error", "--save", save, "--script", first,
                           "--dump", dir / "left.json", "--utc", "05/01/2026 10:00:00"},
                          dir / "errors.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json left = nlohmann::json::parse(ScratchFolder::Read(dir / "left.json"));
    const double profit = Big(left["earning"]["realProfitPerSec"]);
    ASSERT_GT(profit, 0.0);
    ASSERT_EQ(left["track"]["slotsUsed"], 1);
    const DateTime leftAt = Moment(left["prefs"]["PlayerTimeOnline"]);

    std::string second =
        dir.Write("second.txt", "seconds 3\ndump " + (dir / "offered.json") +
                                    "\ntap-ui OfflineManager.DisableOfflineManager\n"
                                    "seconds 3\ndump " +
                                    (dir / "collected.json") + "\nrestart\nseconds 3\n");
    const DateTime back = leftAt.AddSeconds(2 * 3600);
    run = RunGame({"--headless", "--log-level", "error", "--save", save, "--script", second,
                   "--dump", dir / "again.json", "--utc", back.ToText()},
                  dir / "errors.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json offered = nlohmann::json::parse(ScratchFolder::Read(dir / "offered.json"));
    nlohmann::json collected = nlohmann::json::parse(ScratchFolder::Read(dir / "collected.json"));
    nlohmann::json again = nlohmann::json::parse(ScratchFolder::Read(dir / "again.json"));

    // Two hours and the few seconds of the start fall in the table's 1–3 h row: 40 % of
    // the profit of the time away, to the second the board opened.
    EXPECT_TRUE(offered["offline"]["shown"].get<bool>());
    EXPECT_EQ(offered["dialog"]["dialog"], "OfflineManager");
    const double away = offered["offline"]["secondsAway"].get<double>();
    EXPECT_GE(away, 7200.0);
    EXPECT_LT(away, 7210.0);
    const double promised = Big(offered["offline"]["revenue"]);
    EXPECT_NEAR(promised, profit * away * 0.40, profit * away * 0.40 * 1e-6);
    // Collecting credits exactly the promise, once: the coins grow by it and by the laps
    // of the three seconds in between, far less than a second payment would add.
    EXPECT_TRUE(collected["offline"]["collected"].get<bool>());
    EXPECT_DOUBLE_EQ(Big(collected["offline"]["credited"]), promised);
    const double gained = Big(collected["player"]["Coins"]) - Big(offered["player"]["Coins"]);
    EXPECT_GE(gained, promised - 1.0);
    EXPECT_LE(gained, promised + profit * 10.0);
    // A restart right after offers only the seconds since then, never the two hours again.
    EXPECT_EQ(again["offline"]["credited"], nullptr);
    EXPECT_LT(Big(again["offline"]["revenue"]), profit * 10.0);
}

}  // namespace
