// The diamond shop and the coca exchange through the real binary: opened from the HUD's
// counters, pressed by name, read back from the dump and the save; and a kill right after
// the free diamonds, which must keep them and the wait they started.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "GameChild.h"
#include "SaveInspection.h"

namespace {

// The moment of the last free diamonds. The checks below take 01/01/2000 to mean that none were
// granted yet.
constexpr const char* kLastRewardKey = "PlayerTimeWatchAdsFreeDiamonds";

// Every run in one folder shares save.db. A logged error fails the test even when the game exits
// with 0, but the run is still returned, so callers check that its dump is an object before
// reading it.
BoardRun Play(const ScratchFolder& dir, const std::string& name, const std::string& script,
              const std::vector<std::string>& extra = {}) {
    BoardRun run = RunBoard(dir, name, script, dir / "save.db", extra);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(ErrorLines(run.errors).empty()) << run.errors;
    return run;
}

TEST(CurrencyRun, MaxThenExchangeTradesTwoAndAHalfMillionCoinsForTwoHundredFiftyCoca) {
    ScratchFolder dir;
    // The closing dump shows only the state after the exchange, so what Max filled in is saved
    // from the middle of the script.
    const std::string before = dir / "max.json";
    // A value of 2.5 with unit 2 is 2,500,000 coins. At 10,000 coins for one coca, Max must choose
    // 250 and the trade must leave nothing.
    BoardRun run = Play(dir, "coca",
                        "set-pref string PlayerCoins 2.5\n"
                        "set-pref int PlayerCoinsUnit 2\n"
                        "restart\nseconds 2\n"
                        "tap-ui UIGameManager.OpenTradeCoca\nframes 2\n"
                        "tap-ui UICocaManager.Max\nframes 2\n"
                        "dump " +
                            before +
                            "\n"
                            "tap-ui UICocaManager.Exchange\nframes 2\n");
    const nlohmann::json max = nlohmann::json::parse(ScratchFolder::Read(before), nullptr, false);
    ASSERT_TRUE(max.is_object());
    EXPECT_EQ(max["coca"]["open"], true);
    EXPECT_EQ(max["coca"]["amount"], "250");
    EXPECT_EQ(max["coca"]["cost"], "2.500M");
    EXPECT_EQ(max["coca"]["affordable"], true);
    ASSERT_TRUE(run.dump.is_object());
    EXPECT_EQ(run.dump["coca"]["coca"], "250");
    EXPECT_EQ(run.dump["coca"]["amount"], "0");
    // With no coins left the amount falls back to 0 and turns red, the same state as a balance too
    // small for one coca.
    EXPECT_EQ(run.dump["coca"]["colour"], "red");
    EXPECT_EQ(run.dump["prefs"]["PlayerCoca"], "250");
    EXPECT_EQ(run.dump["prefs"]["PlayerCoins"], "0");
}

TEST(CurrencyRun, NineThousandNineHundredNinetyNineCoinsOpenTheExchangeAtZeroInRed) {
    ScratchFolder dir;
    // A value of 9.999 with unit 1 is 9,999 coins, one short of a single coca. Exchange is pressed
    // all the same, to show that it gives nothing.
    BoardRun run = Play(dir, "coca",
                        "set-pref string PlayerCoins 9.999\n"
                        "set-pref int PlayerCoinsUnit 1\n"
                        "restart\nseconds 2\n"
                        "tap-ui UIGameManager.OpenTradeCoca\nframes 2\n"
                        "tap-ui UICocaManager.Exchange\nframes 2\n");
    ASSERT_TRUE(run.dump.is_object());
    EXPECT_EQ(run.dump["coca"]["amount"], "0");
    EXPECT_EQ(run.dump["coca"]["colour"], "red");
    EXPECT_EQ(run.dump["coca"]["affordable"], false);
    EXPECT_EQ(run.dump["coca"]["coca"], "0");
}

TEST(CurrencyRun, TheFreeRowGrantsOnceAndReopensFiftySecondsLaterAtOneMinuteTen) {
    ScratchFolder dir;
    const std::string granted = dir / "granted.json";
    // The advertisement lasts one second, so the dump after 1.2 seconds falls just behind the
    // grant, while the countdown still reads 02:00. The second press follows at once, well inside
    // the wait.
    BoardRun run = Play(dir, "diamonds",
                        "seconds 2\n"
                        "tap-ui UIGameManager.OpenDiamondsShop\nframes 2\n"
                        "tap-ui DiamondItemView.DoBuy\n"
                        "seconds 1.2\n"
                        "dump " +
                            granted +
                            "\n"
                            "tap-ui DiamondItemView.DoBuy\nframes 2\n"
                            "tap-ui UIDiamondManager.Close\n"
                            "seconds 50\n"
                            "tap-ui UIGameManager.OpenDiamondsShop\nframes 2\n",
                        {"--ads", "ready", "--ad-seconds", "1"});
    const nlohmann::json first =
        nlohmann::json::parse(ScratchFolder::Read(granted), nullptr, false);
    ASSERT_TRUE(first.is_object());
    ASSERT_TRUE(run.dump.is_object());
    // The later checks compare with this count instead of a fixed number, so the size of the free
    // grant can change without breaking them.
    const int diamonds = first["diamondShop"]["diamonds"];
    const int value = first["diamondShop"]["value"];
    EXPECT_GT(value, 0);
    EXPECT_EQ(first["diamondShop"]["locked"], true);
    EXPECT_EQ(first["diamondShop"]["countdown"], "02:00");
    EXPECT_EQ(first["ads"]["lastPlacement"], "WatchAdsAddDiamonds");
    // The second press met a locked row: no second grant, and the wait was not restarted.
    EXPECT_EQ(run.dump["diamondShop"]["diamonds"], diamonds);
    // An unchanged moment shows that the locked press didn't start the two minutes again.
    EXPECT_EQ(run.dump["prefs"][kLastRewardKey], first["prefs"][kLastRewardKey]);
    // The reward's moment is stored; reopened, the wait is worked out from it.
    DateTime stored;
    ASSERT_TRUE(DateTime::TryParse(run.dump["prefs"][kLastRewardKey].get<std::string>(), stored));
    DateTime now;
    ASSERT_TRUE(DateTime::TryParse(run.dump["utc"].get<std::string>(), now));
    // The wait is measured on the game's own clock, from the stored moment to the final dump, so
    // the few extra frames of the script don't upset the expected value.
    const int waited = static_cast<int>(now.SecondsSince(stored));
    EXPECT_EQ(run.dump["diamondShop"]["secondsLeft"], 120 - waited);
    EXPECT_EQ(
        run.dump["diamondShop"]["countdown"],
        "01:" + std::string(120 - waited - 60 < 10 ? "0" : "") + std::to_string(120 - waited - 60));
}

TEST(CurrencyRun, AFreeRowAdvertisementClosedEarlyGrantsNothing) {
    ScratchFolder dir;
    BoardRun run = Play(dir, "skip",
                        "seconds 2\n"
                        "tap-ui UIGameManager.OpenDiamondsShop\nframes 2\n"
                        "tap-ui DiamondItemView.DoBuy\n"
                        "seconds 2\n",
                        {"--ads", "skip"});
    ASSERT_TRUE(run.dump.is_object());
    EXPECT_EQ(run.dump["ads"]["lastOutcome"], "skipped");
    EXPECT_EQ(run.dump["diamondShop"]["locked"], false);
    EXPECT_EQ(run.dump["diamondShop"]["countdown"], nullptr);
    // A key that was never written counts the same as one holding the default date; either way no
    // reward was stored.
    EXPECT_EQ(run.dump["prefs"].value(kLastRewardKey, "01/01/2000"), "01/01/2000");
}

TEST(CurrencyRun, AKillRightAfterTheFreeDiamondsKeepsThemAndTheirWait) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    const std::string ready = dir / "granted.json";
    // The long run after the dump keeps the session busy, so that the kill meets a running game
    // and not one that has already saved and quit.
    const std::string script = dir.Write("grant.txt",
                                         "seconds 2\n"
                                         "tap-ui UIGameManager.OpenDiamondsShop\nframes 2\n"
                                         "tap-ui DiamondItemView.DoBuy\n"
                                         "seconds 2\n"
                                         "dump " +
                                             ready +
                                             "\n"
                                             "seconds 6000\n");
    {
        GameChild child({"--headless", "--log-level", "warning", "--ads", "ready", "--ad-seconds",
                         "1", "--script", script, "--save", save},
                        dir / "grant.errors.txt");
        ASSERT_TRUE(child.Started());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The loop ends when the dump appears, when the game ends by itself, or after 60 seconds,
        // so a broken start can't hang the test.
        while (!std::filesystem::exists(ready) && !child.HasEnded() &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        child.Kill();
        // The process must be gone before its save is opened below.
        child.Wait();
    }
    const nlohmann::json granted =
        nlohmann::json::parse(ScratchFolder::Read(ready), nullptr, false);
    // If the session never got as far as its dump, the file is missing and the game's own error
    // log is shown as the reason.
    ASSERT_TRUE(granted.is_object()) << ScratchFolder::Read(dir / "grant.errors.txt");
    const int diamonds = granted["diamondShop"]["diamonds"];

    const SaveContents stored = InspectSave(save, dir / "inspect");
    ASSERT_TRUE(stored.opened) << stored.error;
    EXPECT_EQ(stored.integrity, "ok");
    EXPECT_EQ(stored.Int("PlayerDiamonds"), diamonds);
    // The text is optional and is dereferenced on the next line, so a missing key has to stop the
    // test here.
    ASSERT_TRUE(stored.Text(kLastRewardKey).has_value());
    EXPECT_NE(*stored.Text(kLastRewardKey), "01/01/2000");

    // The second start has only the save to go by, so the diamonds and the locked row it shows
    // must come from what the killed session had stored.
    BoardRun load =
        RunBoard(dir, "load", "seconds 2\ntap-ui UIGameManager.OpenDiamondsShop\nframes 2\n", save);
    ASSERT_EQ(load.exitCode, 0) << load.errors;
    EXPECT_EQ(load.dump["diamondShop"]["diamonds"], diamonds);
    EXPECT_EQ(load.dump["diamondShop"]["locked"], true);
}

}  // namespace
