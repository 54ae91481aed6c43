// The racing screens through the real binary: the end panels 1.2 s after the race ends
// and their back button 2.7 s after it, the claim handing twice the run's coins back once,
// the plain back handing the plain amount, the swipe tutorial on the first visit only,
// and the share panel writing a PNG and a GIF that open.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "GameProcess.h"

namespace {

// A board whose best car is level 30: the race is fast and this seed reaches the finish.
const std::string kIntoTheRace =
    "set-pref int PlayerLevelUnlocked 30\n"
    "restart\n"
    "seconds 5\n"
    "scene Main\n"
    "seconds 1\n";
// Kept apart from kIntoTheRace so that a test can load the racing scene without pressing the key,
// as the swipe tutorial test does.
const std::string kDrive = "key space\nseconds 0.5\n";

// The false turns exceptions off in the parser, so a dump that is absent or cut short gives a
// discarded value here. The failure then surfaces at the first lookup in the calling test, which
// is why the tests check the exit code before they read the extra dumps.
nlohmann::json Read(const std::string& path) {
    return nlohmann::json::parse(ScratchFolder::Read(path), nullptr, false);
}

// Returns the dump named on the command line, dump.json; dumps the script asks for by path are
// separate files that the test reads itself. The GameRun goes out by reference because gtest's
// ASSERT macros work only in functions returning void, so the exit code has to be checked in the
// test body. The fixed seed makes the outcome of a race something a test can rely on. A second
// call with the same folder would start from the save.db the first one left.
nlohmann::json Race(const ScratchFolder& dir, const std::string& script, GameRun& run,
                    const std::string& seed = "1") {
    std::string scriptPath = dir.Write("race.txt", script);
    run = RunGame({"--headless", "--log-level", "error", "--seed", seed, "--save", dir / "save.db",
                   "--script", scriptPath, "--dump", dir / "dump.json"},
                  dir / "errors.txt");
    return Read(dir / "dump.json");
}

// The dump is const, so looking up a key does not insert it: "ui" has to be there, and each widget
// needs a "name".
bool Shown(const nlohmann::json& dump, const std::string& name) {
    for (const auto& widget : dump["ui"]) {
        if (widget["name"] == name) {
            return true;
        }
    }
    return false;
}

// An amount is stored as a value and a power of a thousand: value 2.5 with unit 2 is 2.5 * 1000^2
// = 2,500,000.
double RunCoins(const nlohmann::json& dump) {
    const auto& c = dump["racing"]["coins"];
    return c["value"].get<double>() * std::pow(1000.0, c["unit"].get<int>());
}

// The same form as RunCoins, but read from the stored prefs. Keys that are absent count as 0 *
// 1000^0 = 0, so an amount never stored and one already collected look alike.
double Waiting(const nlohmann::json& dump) {
    return dump["prefs"].value("RacingCoin", 0.0) *
           std::pow(1000.0, dump["prefs"].value("RacingUnit", 0));
}

TEST(RacingUiRun, EndPanelsAt1point2SecondsAndTheBackButtonAt2point7) {
    struct Case {
        const char* seed;
        const char* state;
        const char* panel;
    };
    // One seed for each outcome. If a change to the game alters how these races end, the until
    // line no longer meets its state and new seeds have to be found.
    for (Case c :
         {Case{"1", "success", "Racing.VictoryUI"}, Case{"7", "failure", "Racing.FailUI"}}) {
        ScratchFolder dir;
        GameRun run;
        // The waits are relative and add up from the moment the state is reached: 1.1, then 1.3,
        // 2.6 and 2.8 s. Each pair of dumps stands 0.1 s either side of a deadline, 1.2 s for the
        // panel and 2.7 s for the button.
        Race(dir,
             kIntoTheRace + kDrive + "until racing.state == " + c.state +
                 " 60\n"
                 "seconds 1.1\ndump " +
                 dir / "at1.1.json" + "\n" + "seconds 0.2\ndump " + dir / "at1.3.json" + "\n" +
                 "seconds 1.3\ndump " + dir / "at2.6.json" + "\n" + "seconds 0.2\ndump " +
                 dir / "at2.8.json" + "\n",
             run, c.seed);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const auto at11 = Read(dir / "at1.1.json"), at13 = Read(dir / "at1.3.json"),
                   at26 = Read(dir / "at2.6.json"), at28 = Read(dir / "at2.8.json");
        EXPECT_FALSE(Shown(at11, c.panel)) << c.state;
        EXPECT_TRUE(Shown(at13, c.panel)) << c.state;
        EXPECT_FALSE(Shown(at13, "Racing.VictoryUI") && Shown(at13, "Racing.FailUI"));
        EXPECT_FALSE(Shown(at26, "UIManager.BackMainGame")) << c.state;
        EXPECT_TRUE(Shown(at28, "UIManager.BackMainGame")) << c.state;
    }
}

TEST(RacingUiRun, AClaimHandsTwiceTheRunsCoinsBackOnce) {
    ScratchFolder dir;
    GameRun run;
    // The wait of 1.3 s puts the taps just after the panel appears. Two claims in a row and then
    // the doubling button try to collect the same reward three times. The claimed dump is taken
    // before the last 4 s, while the coins are still waiting to be collected.
    const auto end = Race(dir,
                          kIntoTheRace + kDrive +
                              "until racing.state == success 60\n"
                              "seconds 1.3\n"
                              "dump " +
                              dir / "before.json" + "\n" +
                              "tap-ui UIManager.ClaimReward\n"
                              "tap-ui UIManager.ClaimReward\n"
                              "frames 2\n"
                              "tap-ui UIManager.DoubleRewardByWatchAds\n"
                              "dump " +
                              dir / "claimed.json" + "\n" + "seconds 4\n",
                          run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto before = Read(dir / "before.json");
    const auto claimed = Read(dir / "claimed.json");
    const double coins = RunCoins(before);
    // With no coins the check below would compare zero with zero and prove nothing.
    ASSERT_GT(coins, 0.0);
    // For a run of 500 coins this expects 1000; a second doubled payment on top would give 2000.
    // The tolerance of one coin leaves room for rounding in the value and unit form.
    EXPECT_NEAR(Waiting(claimed), 2.0 * coins, 1.0);
    // Back on the board, which collected them.
    EXPECT_EQ(end["scene"], "Scene-Dev");
    EXPECT_EQ(Waiting(end), 0.0);
}

TEST(RacingUiRun, TheBackButtonHandsThePlainAmountAndACrashNothing) {
    struct Case {
        const char* seed;
        const char* state;
        double scale;
    };
    // The scale is the share of the run's coins that must be waiting after the button: all of them
    // after a success, none after a failure, whatever the run had gathered.
    for (Case c : {Case{"1", "success", 1.0}, Case{"7", "failure", 0.0}}) {
        ScratchFolder dir;
        GameRun run;
        Race(dir,
             kIntoTheRace + kDrive + "until racing.state == " + c.state +
                 " 60\n"
                 "seconds 2.8\n"
                 "dump " +
                 dir / "before.json" + "\n" +
                 "tap-ui UIManager.BackMainGame\n"
                 "frames 2\n"
                 "dump " +
                 dir / "after.json" + "\n",
             run, c.seed);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const double coins = RunCoins(Read(dir / "before.json"));
        EXPECT_NEAR(Waiting(Read(dir / "after.json")), c.scale * coins, 1.0) << c.state;
    }
}

TEST(RacingUiRun, TheSwipeTutorialShowsOnTheFirstVisitOnly) {
    ScratchFolder dir;
    GameRun run;
    Race(dir,
         kIntoTheRace + "dump " + dir / "first.json" + "\n" +
             "scene Scene-Dev\nseconds 2\nscene Main\nseconds 1\n"
             "dump " +
             dir / "second.json" + "\n",
         run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(Shown(Read(dir / "first.json"), "Racing.SwipeLR.Text"));
    EXPECT_FALSE(Shown(Read(dir / "second.json"), "Racing.SwipeLR.Text"));
    // Shows that the second dump really is of the racing screen, so the missing tutorial text is
    // not just the result of an empty or different scene.
    EXPECT_TRUE(Shown(Read(dir / "second.json"), "UIManager.StartGame"));
}

TEST(RacingUiRun, TheSharePanelWritesAPngAndAGifThatOpen) {
    ScratchFolder dir;
    GameRun run;
    // The first share is made in the format the panel opens with, the second after the switch, so
    // one run leaves both files. The frames between taps let each one take effect before the next.
    Race(dir,
         kIntoTheRace + kDrive +
             "seconds 4\n"
             "until racing.state != playing 60\n"
             "seconds 1.5\n"
             "tap-ui ShareUIController.Share\n"
             "frames 2\n"
             "tap-ui ShareUIController.SwitchFormat\n"
             "frames 2\n"
             "tap-ui ShareUIController.Share\n"
             "frames 2\n",
         run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string png = dir / "pictures/screenshot.png";
    const std::string gif = dir / "pictures/animated_screenshot.gif";
    // No subsystem is asked for: decoding a picture into a surface in memory needs no window or
    // video driver.
    ASSERT_EQ(SDL_Init(0), 0);
    SDL_Surface* still = IMG_Load(png.c_str());
    ASSERT_NE(still, nullptr) << IMG_GetError();
    EXPECT_GT(still->w, 0);
    EXPECT_GT(still->h, still->w);  // a portrait screen
    SDL_FreeSurface(still);

    int code = 0;
    GifFileType* clip = DGifOpenFileName(gif.c_str(), &code);
    ASSERT_NE(clip, nullptr) << GifErrorString(code);
    // Opening reads only the header; the slurp decodes every frame, so it both proves the whole
    // file readable and fills in ImageCount.
    ASSERT_EQ(DGifSlurp(clip), GIF_OK);
    EXPECT_EQ(clip->SWidth, 320);
    EXPECT_EQ(clip->SHeight, 569);
    EXPECT_EQ(clip->ImageCount, 45);  // the last 3 s at 15 frames a second
    // Closing frees the clip, so its fields must be read before this.
    DGifCloseFile(clip, &code);
}

// The clip's preview waits half a second once chosen, then plays at 15 frames a second of
// game time and starts again after its 45 frames.
TEST(RacingUiRun, TheClipPreviewStartsAfterHalfASecondAndLoopsOnGameTime) {
    ScratchFolder dir;
    GameRun run;
    std::string script = kIntoTheRace + kDrive +
                         "seconds 4\n"
                         "until racing.state != playing 60\n"
                         "seconds 1.5\n"
                         "dump " +
                         dir / "still.json" + "\ntap-ui ShareUIController.SwitchFormat\n";
    // Moments after the switch, in seconds, each followed by a dump.
    const std::vector<double> at = {0.4, 0.6, 1.6, 3.4, 3.6};
    double now = 0.0;
    for (size_t i = 0; i < at.size(); ++i) {
        // The moments are absolute but the script's waits are relative, so each step waits only
        // the difference: 0.4, 0.2, 1.0, 1.8 and 0.2 s.
        script += "seconds " + std::to_string(at[i] - now) + "\ndump " +
                  dir / ("clip" + std::to_string(i) + ".json") + "\n";
        now = at[i];
    }
    Race(dir, script, run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto still = Read(dir / "still.json");
    EXPECT_EQ(still["racing"]["share"]["preview"], "still");
    EXPECT_EQ(still["racing"]["share"]["clipFrame"], -1);
    std::vector<int> frames;
    for (size_t i = 0; i < at.size(); ++i) {
        const auto dump = Read(dir / ("clip" + std::to_string(i) + ".json"));
        EXPECT_EQ(dump["racing"]["share"]["preview"], "clip");
        frames.push_back(dump["racing"]["share"]["clipFrame"].get<int>());
    }
    // The expected frame is (moment - 0.5) * 15, wrapped at 45. At 1.6 s that is 16.5, and at 3.6
    // s it is 46.5 - 45 = 1.5. The tolerance of one frame covers rounding and the step in which
    // the switch lands.
    EXPECT_EQ(frames[0], -1);       // still waiting
    EXPECT_NEAR(frames[1], 1, 1);   // 0.1 s into the clip
    EXPECT_NEAR(frames[2], 16, 1);  // 1.1 s
    EXPECT_NEAR(frames[3], 43, 1);  // 2.9 s: the last frames
    EXPECT_NEAR(frames[4], 1, 1);   // 3.1 s: round again
}

// A missing button gives a placeholder instead of an error, so a failed comparison prints that it
// was not shown.
std::string ButtonText(const nlohmann::json& dump, const std::string& name) {
    for (const auto& widget : dump["ui"]) {
        if (widget["name"] == name) {
            return widget["text"].get<std::string>();
        }
    }
    return "(not shown)";
}

// The daily reward button tells every frame how long is left on the UTC clock.
TEST(RacingUiRun, TheDailyRewardButtonCountsDownOnTheClockAndOffersTheNextReward) {
    ScratchFolder dir;
    GameRun run;
    // The clock steps add up to the full wait: 3600 + 17999 + 1 = 21600 s, or six hours. Stopping
    // one second short and then adding it checks the exact moment the offer returns. The two
    // frames after each step let the button's text catch up before the dump.
    Race(dir,
         kIntoTheRace + "dump " + dir / "due.json" +
             "\ntap-ui UIManager.GrabDailyReward\nframes 2\ndump " + dir / "granted.json" +
             "\nclock +3600\nframes 2\ndump " + dir / "hour.json" +
             "\nclock +17999\nframes 2\ndump " + dir / "second.json" +
             "\nclock +1\nframes 2\ndump " + dir / "again.json" + "\n",
         run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string button = "UIManager.GrabDailyReward";
    EXPECT_EQ(ButtonText(Read(dir / "due.json"), button), "GRAB YOUR REWARD!");
    // The run's UTC clock stands still between clock commands.
    EXPECT_EQ(ButtonText(Read(dir / "granted.json"), button), "REWARD IN 06:00:00");
    EXPECT_EQ(ButtonText(Read(dir / "hour.json"), button), "REWARD IN 05:00:00");
    EXPECT_EQ(ButtonText(Read(dir / "second.json"), button), "REWARD IN 00:00:01");
    EXPECT_EQ(ButtonText(Read(dir / "again.json"), button), "GRAB YOUR REWARD!");
}

}  // namespace
