// The equipment through the real binary: the x5-coins period across a restart and the
// discount on the main buy button.
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

// Plays the script to its end and returns the final dump. The exit code and error text go out
// through run, so a test can check them before it trusts the dump. With exceptions off, a missing
// or malformed dump parses to a discarded value rather than throwing.
nlohmann::json RunEquipment(const ScratchFolder& dir, const std::string& script, GameRun& run) {
    std::string scriptPath = dir.Write("equipment.txt", script);
    std::vector<std::string> args{"--headless",      "--log-level", "error",
                                  "--script",        scriptPath,    "--dump",
                                  dir / "dump.json", "--utc",       "03/07/2024 18:05:09"};
    run = RunGame(args, dir / "errors.txt");
    return nlohmann::json::parse(ScratchFolder::Read(dir / "dump.json"), nullptr, false);
}

TEST(EquipmentRun, AnX5PeriodOfSixtyThenNinetyLastsTwoMinutesAcrossARestart) {
    ScratchFolder dir;
    GameRun run;
    const std::string middle = dir / "middle.json";
    // The middle dump is taken 3 s after the restart, so what it shows has survived the restart;
    // the last 90 s are there to let the period run out.
    nlohmann::json end = RunEquipment(dir,
                                      "seconds 3\n"
                                      "grant x5 60\n"
                                      "seconds 30\n"
                                      "grant x5 90\n"
                                      "restart\n"
                                      "seconds 3\n"
                                      "dump " +
                                          middle +
                                          "\n"
                                          "seconds 90\n",
                                      run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json mid = nlohmann::json::parse(ScratchFolder::Read(middle), nullptr, false);
    ASSERT_TRUE(mid.is_object()) << run.errors;
    const nlohmann::json& x5 = mid["equipment"]["multiRewardCoins"];
    EXPECT_EQ(x5["state"], "running");
    // The two grants add up to 150, yet the total is 120, counted from the first grant.
    EXPECT_EQ(x5["total"], 120);
    // The multiplier is one less than the factor on the icon: 4.0 here, "x5.00" there.
    EXPECT_EQ(x5["multiplier"], 4.0);
    // 120 s from the first grant, 30 s and a restart later.
    EXPECT_GT(x5["secondsLeft"].get<double>(), 80.0);
    // 120 - 30 - 3 leaves about 87 s.
    EXPECT_LT(x5["secondsLeft"].get<double>(), 90.0);
    EXPECT_EQ(mid["equipment"]["icons"]["multi_reward_coins"]["text"], "x5.00");
    EXPECT_EQ(mid["equipment"]["icons"]["multi_reward_coins"]["state"], "shown");

    // The final 90 s outlast those 87, so the period has ended and its total and multiplier are
    // back at 0.
    const nlohmann::json& after = end["equipment"]["multiRewardCoins"];
    EXPECT_EQ(after["state"], "off");
    EXPECT_EQ(after["total"], 0);
    EXPECT_EQ(after["multiplier"], 0.0);
    EXPECT_EQ(end["equipment"]["icons"]["multi_reward_coins"]["state"], "hidden");
}

TEST(EquipmentRun, ATenPercentDiscountPricesTheMainBuyButton) {
    ScratchFolder dir;
    GameRun run;
    // The restart makes the game start with the planted values, so the price comes from stored
    // state.
    nlohmann::json dump = RunEquipment(dir,
                                       "set-pref int discount_buy 1\n"
                                       "set-pref int ShopTotalBuyTimeSaved 2\n"
                                       "set-pref int ShopBuyTimeItem-1 7\n"
                                       "restart\n"
                                       "seconds 3\n",
                                       run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(dump["equipment"]["abilities"]["discount_buy"]["level"], 1);
    EXPECT_NEAR(dump["equipment"]["abilities"]["discount_buy"]["value"].get<double>(), 0.1, 1e-6);
    // The label is the price rounded to a whole number: 663.2 less ten per cent is 596.88, shown
    // as 597.
    EXPECT_EQ(dump["buy"]["price"], "597");
    EXPECT_NEAR(dump["buy"]["priceValue"].get<double>(), 596.88, 0.01);
}

}  // namespace
