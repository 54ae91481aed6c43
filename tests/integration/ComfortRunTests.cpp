// The comfort settings through the real binary: with reduced motion an offline profit is
// in the balance the moment it is collected; the larger text still fits every panel in
// all six languages; a notation switch rewrites every shown amount before the next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

// A dump holds an amount as a value and a power of a thousand, so value 12.3456 with unit 5
// becomes 1.23456e16. The result is a double, which is why the checks on it below allow a
// tolerance.
double Big(const nlohmann::json& v) {
    return v["value"].get<double>() * std::pow(1000.0, v["unit"].get<int>());
}

nlohmann::json Load(const std::string& path) {
    // With exceptions turned off, an empty or broken dump gives a discarded value instead of a
    // throw, and is_object() is false for it.
    return nlohmann::json::parse(ScratchFolder::Read(path), nullptr, false);
}

// The name keeps the runs of one folder apart: it prefixes the script, the error log and the
// closing dump, so "back" leaves its last state in back-end.json. Two runs under one name in the
// same folder would overwrite each other's files.
GameRun Play(const ScratchFolder& dir, const std::string& save, const std::string& name,
             const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless",
                                  "--log-level",
                                  "error",
                                  "--save",
                                  save,
                                  "--script",
                                  dir.Write(name + ".txt", script),
                                  "--dump",
                                  dir / (name + "-end.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGame(args, dir / (name + "-errors.txt"));
}

// A short first session that leaves a car on the track, so the next start offers an
// offline profit.
const char* kFirstSession =
    "seconds 3\n"
    "tap-ui GameManager.MainBuyCar\n"
    "seconds 1\n"
    "tap-ui GameManager.MainBuyCar\n"
    "seconds 2\n"
    "tap-cell 1 0\n"
    "tap-cell 0 1\n"
    "seconds 2\n"
    "drag-cell 1 0 0 1\n"
    "seconds 2\n"
    "tap-ui UnlockManager.DisableHud\n"
    "seconds 1\n"
    "drag-cell-to-track 0 1\n"
    "seconds 20\n"
    "quit\n";

// Plays the first session and returns the save it left.
std::string SaveWithACarOnTheTrack(const ScratchFolder& dir) {
    const std::string save = dir / "save.db";
    // The fixed start at 10:00 matters to the callers: they start the same save again at 12:00,
    // and that gap is the absence the offline profit pays for.
    GameRun run = Play(dir, save, "first", kFirstSession, {"--utc", "05/01/2026 10:00:00"});
    // ASSERT_EQ can't be used here, because it returns without a value and this function returns a
    // string. After a failure the caller still goes on with the save.
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return save;
}

TEST(ComfortRun, ReducedMotionPutsTheOfflineProfitInTheBalanceInTheFrameOfTheCollection) {
    struct Case {
        bool reducedMotion;
        bool creditedAtOnce;
    };
    // The full motion case is the control: it shows that the credit at once comes from the setting
    // and not from every collection.
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.reducedMotion ? "reduced motion" : "full motion");
        // A fresh folder for each case, so neither the collected profit nor the stored setting of
        // one reaches the other.
        ScratchFolder dir;
        const std::string save = SaveWithACarOnTheTrack(dir);
        // Nothing runs a frame between the press and the dump after it.
        const std::string script = std::string("set-pref int SettingReducedMotion ") +
                                   (c.reducedMotion ? "1" : "0") +
                                   "\nseconds 3\n"
                                   "dump " +
                                   (dir / "offer.json") +
                                   "\n"
                                   "tap-ui OfflineManager.DisableOfflineManager\n"
                                   "dump " +
                                   (dir / "pressed.json") +
                                   "\n"
                                   "seconds 3\n";
        GameRun run = Play(dir, save, "back", script, {"--utc", "05/01/2026 12:00:00"});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const nlohmann::json offer = Load(dir / "offer.json");
        const nlohmann::json pressed = Load(dir / "pressed.json");
        const nlohmann::json later = Load(dir / "back-end.json");
        // Indexing further into an offer that was never shown would compare meaningless amounts,
        // so the test stops here.
        ASSERT_TRUE(offer["offline"]["shown"].get<bool>());
        const double revenue = Big(offer["offline"]["revenue"]);
        // A revenue of zero would make both cases look alike and shrink the tolerances below to
        // nothing.
        ASSERT_GT(revenue, 0.0);
        // The same frame number in both dumps proves that the press itself made the credit, with
        // no update in between.
        EXPECT_EQ(pressed["frame"], offer["frame"]);
        EXPECT_EQ(pressed["settings"]["reducedMotion"], c.reducedMotion);

        EXPECT_EQ(pressed["offline"]["collected"], c.creditedAtOnce);
        const double gained = Big(pressed["player"]["Coins"]) - Big(offer["player"]["Coins"]);
        // The tolerance scales with the offer: a revenue of 500 must arrive to within 0.5, and
        // under full motion the balance may not move by more than that.
        EXPECT_NEAR(gained, c.creditedAtOnce ? revenue : 0.0, revenue * 1e-3);
        // Either way the amount arrives, once.
        EXPECT_TRUE(later["offline"]["collected"].get<bool>());
        // This reads the credited amount, not the balance, because the car on the track can earn
        // more coins during the last three seconds.
        EXPECT_NEAR(Big(later["offline"]["credited"]), revenue, revenue * 1e-6);
    }
}

// The panels a player can open from the board, each with its closing control.
struct Panel {
    const char* name;
    const char* open;  // script lines
    const char* close;
};
// The order counts. "settings" has no closing line because "language" presses OpenLanguage on the
// settings panel left open before it, while "comfort" opens the settings again for itself. An
// entry put between the first two would start with that panel still open.
const Panel kPanels[] = {
    {"hud", "", ""},
    {"settings", "tap-ui UIGameManager.OpenSettings\n", ""},
    {"language", "tap-ui UISettingManager.OpenLanguage\n", "tap-ui UILanguageManager.Close\n"},
    {"comfort",
     "tap-ui UIGameManager.OpenSettings\nseconds 1\ntap-ui UISettingManager.OpenComfort\n",
     "tap-ui UIComfortSettings.Close\n"},
    {"shop", "tap-ui UIGameManager.OpenShop\n", "tap-ui UIShopManager.Close\n"},
    {"diamonds", "tap-ui UIGameManager.OpenDiamondsShop\n", "tap-ui UIDiamondManager.Close\n"},
    {"coca", "tap-ui UIGameManager.OpenTradeCoca\n", "tap-ui UICocaManager.CloseButton\n"},
    {"speedUp", "tap-ui UIGameManager.OpenSpeedUp\n", "tap-ui UISpeedUpManager.Close\n"},
    {"wheel", "tap-ui UIGameManager.OpenWheelLucky\n",
     "tap-ui WheelLuckyManager.DisableWheelLuckyManager\n"},
    {"missions", "tap-ui UIGameManager.OpenMission\n", "tap-ui UIMissionManager.Close\n"},
    {"bonus", "tap-bonus\n", "tap-ui BonusManager.DisableBonusManager\n"},
};

TEST(ComfortRun, TheLargerTextFitsEveryPanelInEveryLanguage) {
    for (const char* locale : {"en_US", "fr_FR", "de_DE", "ru_RU", "zh_CN", "ja_JP"}) {
        SCOPED_TRACE(locale);
        ScratchFolder dir;
        const std::string save = SaveWithACarOnTheTrack(dir);
        // Back two hours later: the offline panel first, then every other panel in turn.
        std::string script = "set-pref int SettingLargeText 1\nseconds 3\ndump " +
                             (dir / "offline.json") +
                             "\ntap-ui OfflineManager.DisableOfflineManager\nseconds 3\n";
        // Each panel gets a second to open before its dump and a second to close after it, so that
        // the next one doesn't start on top of it.
        for (const Panel& panel : kPanels) {
            script += std::string(panel.open) + "seconds 1\n";
            script += "dump " + (dir / (std::string(panel.name) + ".json")) + "\n";
            script += std::string(panel.close) + "seconds 1\n";
        }
        GameRun run =
            Play(dir, save, "back", script, {"--utc", "05/01/2026 12:00:00", "--locale", locale});
        ASSERT_EQ(run.exitCode, 0) << run.errors;

        // The offline panel is dumped before the loop over kPanels, so its name is added by hand.
        std::vector<std::string> names{"offline"};
        for (const Panel& panel : kPanels) {
            names.push_back(panel.name);
        }
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const nlohmann::json dump = Load(dir / (name + ".json"));
            // A dump that is missing or cut short stops the test here, before its fields are read.
            ASSERT_TRUE(dump.is_object());
            EXPECT_EQ(dump["settings"]["textSize"], "large");
            // The plain board has no dialog. For the others, a press that opened nothing would
            // otherwise pass by measuring the board's texts again.
            if (name != "hud") {
                EXPECT_NE(dump["dialog"]["dialog"], nullptr) << "the panel did not open";
            }
            int texts = 0;
            for (const nlohmann::json& widget : dump["ui"]) {
                // Other kinds of widget and empty texts have nothing to fit, and they must not
                // count towards the minimum below.
                if (widget["kind"] != "text" || widget["text"] == "") {
                    continue;
                }
                ++texts;
                const std::string what = widget["name"].get<std::string>() + " \"" +
                                         widget["text"].get<std::string>() + "\"";
                EXPECT_FALSE(widget["overflows"].get<bool>()) << what;
                // A text can fit and still be unreadable, so the characters the font lacks are
                // counted as well, which matters for the Russian, Chinese and Japanese runs.
                EXPECT_EQ(widget["missingGlyphs"], 0) << what;
            }
            // Without a minimum, an empty widget list would pass, since the loop would check
            // nothing.
            EXPECT_GE(texts, 10);
        }
    }
}

TEST(ComfortRun, ANotationSwitchRewritesEveryShownAmountBeforeTheNextFrame) {
    ScratchFolder dir;
    const std::string save = dir / "save.db";
    std::string script =
        "set-pref string PlayerCoins 12.3456\n"
        "set-pref int PlayerCoinsUnit 5\n"
        "restart\n"
        "seconds 3\n"
        "tap-ui UIGameManager.OpenSettings\n"
        "seconds 1\n"
        "tap-ui UISettingManager.OpenComfort\n"
        "seconds 1\n";
    // Four dumps surround three presses: n0 before the first, n1 and n2 after the next two, n3
    // after the last. No "seconds" or "frames" command stands between them, so no frame is asked
    // for in which the texts could catch up.
    for (int press = 0; press < 3; ++press) {
        script += "dump " + (dir / ("n" + std::to_string(press) + ".json")) + "\n";
        script += "tap-ui UIComfortSettings.NextNotation\n";
    }
    script += "dump " + (dir / "n3.json") + "\n";
    GameRun run = Play(dir, save, "notation", script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    struct Shown {
        const char* notation;
        const char* coins;
    };
    // The balance is 12.3456 with unit 5, or 1.23456e16. Suffixes round the value to three
    // decimals, scientific keeps one digit before the point, and engineering holds the exponent to
    // a multiple of three, giving 12.3e15. The third press comes back to the first notation.
    const Shown shown[] = {{"suffixes", "12.346aa"},
                           {"scientific", "1.23e16"},
                           {"engineering", "12.3e15"},
                           {"suffixes", "12.346aa"}};
    const nlohmann::json first = Load(dir / "n0.json");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(shown[i].notation);
        const nlohmann::json dump = Load(dir / ("n" + std::to_string(i) + ".json"));
        // Equal frame numbers show that the rewriting was done by the press and not by a later
        // update.
        EXPECT_EQ(dump["frame"], first["frame"]);
        EXPECT_EQ(dump["settings"]["notation"], shown[i].notation);
        // Only the writing changes: the stored balance stays as it was.
        EXPECT_EQ(dump["prefs"]["PlayerCoins"], first["prefs"]["PlayerCoins"]);
        EXPECT_EQ(dump["prefs"]["PlayerCoinsUnit"], 5);
        EXPECT_EQ(dump["hud"]["texts"]["coins"], std::string(shown[i].coins));
        EXPECT_EQ(dump["hud"]["texts"]["coinsHub"], std::string(shown[i].coins));
        // No shown text still writes the balance in another notation.
        for (const Shown& other : shown) {
            // Rows are told apart by their text, not their index: the first and last are both
            // "12.346aa", and by index each would forbid the other's correct amount.
            if (std::string(other.coins) == shown[i].coins) {
                continue;
            }
            for (const nlohmann::json& widget : dump["ui"]) {
                // A substring search also finds the amount inside a longer text. Every widget is
                // read here, whatever its kind, so each must carry its text as a string.
                EXPECT_EQ(widget["text"].get<std::string>().find(other.coins), std::string::npos)
                    << widget["name"];
            }
        }
    }
}

}  // namespace
