// The offline panel's account through the real binary: a player spins the wheel, takes the
// bonus car's reward and starts a x5 coin period, leaves with a car on the track and comes
// back two hours later. The panel tells the absence, the paid part and its cap, the
// percentage, the profit per second, and what else happened meanwhile, in six languages
// with every line inside its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

const char* kSession =
    "seconds 3\n"
    "tap-ui UIGameManager.OpenWheelLucky\n"
    "seconds 1\n"
    "tap-ui WheelLuckyManager.DoSpinLuckyWheel\n"
    "seconds 5\n"
    "tap-ui WheelLuckyManager.TapToGetReward\n"
    "seconds 2\n"
    "tap-ui WheelLuckyManager.DisableWheelLuckyManager\n"
    "seconds 1\n"
    "tap-ui GameManager.MainBuyCar\n"
    "seconds 1\n"
    "tap-ui GameManager.MainBuyCar\n"
    "seconds 2\n"
    "tap-cell 0 0\n"
    "tap-cell 0 1\n"
    "seconds 2\n"
    "drag-cell 0 0 0 1\n"
    "seconds 2\n"
    "tap-ui UnlockManager.DisableHud\n"
    "seconds 1\n"
    "drag-cell-to-track 0 1\n"
    "seconds 10\n"
    "tap-bonus\n"
    "seconds 1\n"
    "tap-ui UIBonusManager.WatchAdsForReward\n"
    "seconds 2\n"
    "grant x5 60\n"
    "seconds 1\n"
    "quit\n";

GameRun Play(const ScratchFolder& dir, const std::string& save, const std::string& name,
             const std::string& script, std::vector<std::string> extra) {
    std::vector<std::string> args{"--headless",
                                  "--log-level",
                                  "error",
                                  "--save",
                                  save,
                                  "--script",
                                  dir.Write(name + ".txt", script)};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGame(args, dir / (name + "-errors.txt"));
}

const nlohmann::json* Widget(const nlohmann::json& dump, const std::string& name) {
    for (const nlohmann::json& w : dump["ui"]) {
        if (w["name"] == name) {
            return &w;
        }
    }
    return nullptr;
}

TEST(OfflineReportRun, ThePanelTellsWhatHappenedWhileAwayInEveryLanguage) {
    ScratchFolder dir;
    const std::string played = dir / "played.db";
    GameRun run = Play(dir, played, "first", kSession,
                       {"--utc", "01/01/2026 10:00:00", "--ads", "ready", "--ad-seconds", "0.2"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    for (const char* locale : {"en_US", "fr_FR", "de_DE", "ru_RU", "zh_CN", "ja_JP"}) {
        SCOPED_TRACE(locale);
        const std::string save = dir / (std::string(locale) + ".db");
        std::filesystem::copy_file(played, save, std::filesystem::copy_options::overwrite_existing);
        const std::string dumpPath = dir / (std::string(locale) + ".json");
        run = Play(dir, save, locale, "seconds 3\ndump " + dumpPath + "\n",
                   {"--utc", "01/01/2026 12:00:00", "--locale", locale});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const nlohmann::json dump =
            nlohmann::json::parse(ScratchFolder::Read(dumpPath), nullptr, false);
        ASSERT_TRUE(dump["offline"]["shown"].get<bool>());

        // Two spins were left when the player went; the third came back. The bonus car's
        // two minutes and the x5 minute both ran out while away.
        const nlohmann::json& away = dump["offline"]["away"];
        EXPECT_EQ(away["spinsRefilled"], 1);
        EXPECT_EQ(away["bonusCarReady"], true);
        EXPECT_EQ(away["multipliersEnded"], 1);

        const nlohmann::json* report = Widget(dump, "Offline.Report");
        const nlohmann::json* others = Widget(dump, "Offline.Away");
        ASSERT_NE(report, nullptr);
        ASSERT_NE(others, nullptr);
        const std::string reportText = (*report)["text"];
        const std::string othersText = (*others)["text"];
        // The absence, its paid part and the cap; then the percentage and the profit.
        EXPECT_NE(reportText.find("1:59:"), std::string::npos) << reportText;
        EXPECT_NE(reportText.find("12:00:00"), std::string::npos) << reportText;
        EXPECT_NE(reportText.find("50"), std::string::npos) << reportText;
        EXPECT_EQ(std::count(reportText.begin(), reportText.end(), '\n'), 2) << reportText;
        EXPECT_EQ(std::count(othersText.begin(), othersText.end(), '\n'), 2) << othersText;
        for (const nlohmann::json& w : dump["ui"]) {
            if (w["kind"] == "text" && w["name"].get<std::string>().rfind("Offline.", 0) == 0) {
                EXPECT_FALSE(w["overflows"].get<bool>()) << w["name"] << " " << w["text"];
                EXPECT_EQ(w["missingGlyphs"], 0) << w["name"] << " " << w["text"];
            }
        }
    }

    // Nothing new when the player comes straight back.
    const std::string again = dir / "again.db";
    std::filesystem::copy_file(played, again);
    run = Play(dir, again, "soon", "seconds 3\ndump " + (dir / "soon.json") + "\n",
               {"--utc", "01/01/2026 10:00:40"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json soon =
        nlohmann::json::parse(ScratchFolder::Read(dir / "soon.json"), nullptr, false);
    EXPECT_EQ(soon["offline"]["away"]["spinsRefilled"], 0);
    EXPECT_EQ(soon["offline"]["away"]["bonusCarReady"], false);
    EXPECT_EQ(Widget(soon, "Offline.Away"), nullptr);
}

}  // namespace
