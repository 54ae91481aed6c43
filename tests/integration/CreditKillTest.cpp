// Every credit reaches the save: the real game is killed (SIGKILL, as a phone kills an app
// in the background) at a chosen point right after a reward or a run of laps. The save it
// leaves must already hold the credit, beside whatever marks it paid, so that the kill
// neither loses the reward nor lets it be asked for again.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameChild.h"
#include "SaveInspection.h"
#include "platform/DateTime.h"

namespace {

constexpr int kReadyTimeoutMs = 60000;
// After its kill point a session only writes dumps, which takes time but runs no frame:
// the game stands still at that point until the kill comes, however late.
constexpr int kStandStillDumps = 20000;

double Big(const nlohmann::json& pair) {
    return pair["value"].get<double>() * std::pow(1000.0, pair["unit"].get<int>());
}

// The coin balance the save holds, as one number; −1 when it holds none.
double StoredCoins(const SaveContents& save) {
    double amount = 0.0;
    const std::optional<std::string> text = save.Text("PlayerCoins");
    if (!text || !NumberText::TryParse(*text, amount)) {
        return -1.0;
    }
    return amount * std::pow(1000.0, save.Int("PlayerCoinsUnit").value_or(0));
}

// A session of the real game on dir/save.db, killed at a chosen point of its script.
class KilledSession {
public:
    explicit KilledSession(const ScratchFolder& dir) : _Dir(dir) {}

    // The script command that writes the state under `name`, read back by Dump(name).
    std::string DumpAs(const std::string& name) const {
        return "dump " + (_Dir / (name + ".json")) + "\n";
    }
    nlohmann::json Dump(const std::string& name) const {
        return nlohmann::json::parse(ScratchFolder::Read(_Dir / (name + ".json")), nullptr, false);
    }
    std::string SavePath() const { return _Dir / "save.db"; }

    // Plays `script`, writes the dump "kill" and kills the game right there, while it is
    // still running. Empty when all went as planned.
    std::string KillAfter(const std::string& script, std::vector<std::string> extra = {}) {
        const std::string ready = _Dir / "ready.json";
        std::filesystem::remove(ready);
        // "ready" comes after "kill", so "kill" is whole once "ready" exists.
        std::string standStill;
        for (int i = 0; i < kStandStillDumps; ++i) {
            standStill += "dump " + (_Dir / "still.json") + "\n";
        }
        const std::string scriptPath = _Dir.Write(
            "session.txt", script + DumpAs("kill") + "dump " + ready + "\n" + standStill);
        std::vector<std::string> args{"--headless", "--log-level", "warning", "--script",
                                      scriptPath,   "--save",      SavePath()};
        args.insert(args.end(), extra.begin(), extra.end());
        GameChild child(args, _Dir / "session.errors.txt");
        if (!child.Started()) {
            return "the game could not be started";
        }
        const bool reached = WaitForFile(ready, child);
        child.Kill();
        const int code = child.Wait();
        if (!reached) {
            return "the session did not reach its kill point (code " + std::to_string(code) +
                   "): " + ScratchFolder::Read(_Dir / "session.errors.txt");
        }
        if (code != 128 + SIGKILL) {
            return "the session ended by itself with code " + std::to_string(code);
        }
        return "";
    }

    // The save as the kill left it, after SQLite's own check.
    SaveContents Inspect() const {
        SaveContents save = InspectSave(SavePath(), _Dir / "inspect");
        EXPECT_TRUE(save.opened) << save.error;
        EXPECT_EQ(save.integrity, "ok");
        return save;
    }

private:
    static bool WaitForFile(const std::string& path, GameChild& child) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadyTimeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::filesystem::exists(path)) {
                return true;
            }
            if (child.HasEnded()) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    const ScratchFolder& _Dir;
};

// A balance of 5.268K with one car of level 1 on the track (2 coins a second), which
// left the board at the start of the headless clock.
const char* kFewThousandsAndOneCar =
    "set-pref string PlayerCoins 5.268\n"
    "set-pref int PlayerCoinsUnit 1\n"
    "set-pref int ItemStatic-0-0 1\n"
    "set-pref int ItemMoving-0-0 1\n"
    "set-pref int PlayerTotalItemMoving 1\n"
    "set-pref string PlayerTimeOnline \"01/01/2026 00:00:00\"\n"
    "restart\n"
    "seconds 3\n";

struct OfflineCase {
    const char* name;
    const char* collect;  // script lines that collect the offer
    std::vector<std::string> flags;
};

// 21 seconds away pay about 21 coins, no whole part of 5.268K: the old rule stored the
// renewed moment but not the coins, so a kill lost them for good.
TEST(CreditKill, TheOfflineProfitOfAFewCoinsIsInTheSaveRightAfterCollecting) {
    const OfflineCase cases[] = {
        {"collected", "tap-ui OfflineManager.DisableOfflineManager\nseconds 3\n", {}},
        {"doubled by the advertisement",
         "tap-ui UIOfflineManager.WatchAdsForX2\nseconds 2\nseconds 3\n",
         {"--ads", "ready", "--ad-seconds", "1"}},
    };
    for (const OfflineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        KilledSession session(dir);
        std::vector<std::string> flags = c.flags;
        flags.insert(flags.end(), {"--utc", "01/01/2026 00:00:21"});
        ASSERT_EQ(
            session.KillAfter(
                std::string(kFewThousandsAndOneCar) + session.DumpAs("offered") + c.collect, flags),
            "");
        const nlohmann::json offered = session.Dump("offered");
        const nlohmann::json killed = session.Dump("kill");
        ASSERT_TRUE(offered["offline"]["shown"].get<bool>()) << offered["offline"].dump();
        ASSERT_TRUE(killed["offline"]["collected"].get<bool>()) << killed["offline"].dump();
        const double credited = Big(killed["offline"]["credited"]);
        EXPECT_GT(credited, 20.0);
        EXPECT_LT(credited, 1000.0) << "a credit that changes the whole part proves nothing";

        const SaveContents save = session.Inspect();
        // The balance the credit was added to, and the credit, whatever laps paid since.
        EXPECT_GE(StoredCoins(save), Big(offered["player"]["Coins"]) + credited - 1e-9);
        const std::optional<std::string> moment = save.Text("PlayerTimeOnline");
        ASSERT_TRUE(moment);
        EXPECT_LE(StoredCoins(save), Big(killed["player"]["Coins"]) + 1e-9);
        EXPECT_NE(*moment, "01/01/2026 00:00:00") << "the absence is still owed";
        EXPECT_EQ(*moment, killed["prefs"]["PlayerTimeOnline"].get<std::string>());
        DateTime left;
        ASSERT_TRUE(DateTime::TryParse(*moment, left));

        // The next start a minute later offers that minute, not the same absence again.
        BoardRun next = RunBoard(dir, "next", "seconds 3\n", session.SavePath(),
                                 {"--utc", left.AddSeconds(60).ToText()});
        ASSERT_EQ(next.exitCode, 0) << next.errors;
        EXPECT_LT(next.dump["offline"]["secondsAway"].get<double>(), 70.0);
        EXPECT_GE(Big(next.dump["player"]["Coins"]), StoredCoins(save) - 1e-9);
    }
}

// Laps may be held back by the whole-part rule, but not for longer than five seconds: a
// kill keeps every lap paid more than five seconds before it. At 5.268M no lap changes
// a whole part, so without the time bound the save would keep the start balance.
TEST(CreditKill, LapIncomeIsInTheSaveWithinFiveSeconds) {
    ScratchFolder dir;
    KilledSession session(dir);
    const std::string script =
        "set-pref string PlayerCoins 5.268\n"
        "set-pref int PlayerCoinsUnit 2\n"
        "set-pref int ItemStatic-0-0 1\n"
        "set-pref int ItemMoving-0-0 1\n"
        "set-pref int PlayerTotalItemMoving 1\n"
        "restart\n"
        "seconds 30\n" +
        session.DumpAs("earlier") + "seconds 5.5\n";
    ASSERT_EQ(session.KillAfter(script), "");
    const nlohmann::json earlier = session.Dump("earlier");
    const double paidEarlier = Big(earlier["player"]["Coins"]);
    ASSERT_GT(paidEarlier, 5.268e6) << "no lap was paid";

    const double stored = StoredCoins(session.Inspect());
    EXPECT_GE(stored, paidEarlier - 1e-6);
    EXPECT_LE(stored, Big(session.Dump("kill")["player"]["Coins"]) + 1e-6);
}

// A board past its tutorials, so that nothing but the script opens a panel.
const char* kTutorialsDone =
    "set-pref int TutorialId-1 1\n"
    "set-pref int TutorialId-2 1\n"
    "set-pref int TutorialId-3 1\n"
    "set-pref int TutorialId-4 1\n"
    "set-pref int TutorialId-5 1\n";

struct RewardCase {
    const char* name;
    std::string script;  // after kTutorialsDone
    std::vector<std::string> flags;
    // Checks the save the kill left, with the state at the kill point.
    std::function<void(const SaveContents&, const nlohmann::json&)> check;
};

// The rewards that are stored at once, each killed right after it was paid: the rating's
// diamonds with the answer that ends the prompts, a speed-up watched for, a box opened.
TEST(CreditKill, OtherRewardsAreInTheSaveRightAfterTheyArePaid) {
    const RewardCase cases[] = {
        {"the rating reward",
         "set-pref int ItemStatic-0-0 6\n"
         "set-pref int ItemStatic-1-0 6\n"
         "set-pref int PlayerLevelUnlocked 6\n"
         "restart\nseconds 3\n"
         // A new best car of level 7 opens the unlock popup, which offers the rating.
         "drag-cell 0 0 1 0\nseconds 2\n"
         "tap-ui UnlockManager.DisableHud\nseconds 1\n"
         "tap-ui RateScript.ClickOpenRateView\nframes 2\n"
         "rate rate\n",
         {},
         [](const SaveContents& save, const nlohmann::json&) {
             EXPECT_EQ(save.Int("RateAppAnswer"), 1);
             EXPECT_EQ(save.Int("PlayerDiamonds"), 50);
         }},
        {"a speed-up watched for",
         "restart\nseconds 3\n"
         "tap-ui UIGameManager.OpenSpeedUp\nframes 5\n"
         "tap-ui UISpeedUpManager.FreeSpeedUp\nseconds 2\n",
         {"--ads", "ready", "--ad-seconds", "1"},
         [](const SaveContents& save, const nlohmann::json& killed) {
             ASSERT_TRUE(killed["speedUp"]["running"].get<bool>());
             EXPECT_EQ(save.Int("PlayerTime"), killed["speedUp"]["secondsLeft"].get<int>());
             EXPECT_GT(save.Int("PlayerTime").value_or(0), 140);
         }},
        {"a box opened",
         "restart\nseconds 3\n"
         "tap-ui GameManager.MainBuyCar\nseconds 1\n"
         "tap-cell 1 0\nframes 2\n",
         {},
         [](const SaveContents& save, const nlohmann::json& killed) {
             bool opened = false;
             for (const auto& cell : BoardCells(killed)) {
                 if (cell["column"] == 1 && cell["row"] == 0) {
                     opened = cell["kind"] == "car" && cell["level"] == 1;
                 }
             }
             ASSERT_TRUE(opened) << "the box was not opened into its car";
             EXPECT_EQ(save.Int("ItemStatic-1-0"), 1);
         }},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        KilledSession session(dir);
        ASSERT_EQ(session.KillAfter(kTutorialsDone + c.script, c.flags), "");
        const SaveContents save = session.Inspect();
        const std::set<int> levels = CarLevels();
        EXPECT_TRUE(BrokenRules(save, levels).empty()) << JoinLines(BrokenRules(save, levels));
        c.check(save, session.Dump("kill"));
    }
}

}  // namespace
