// The racing start screen's side controls in a whole game session: they stand apart and on
// screen (also inside a notch's safe area) with no text cut in any language, the settings
// switch the stored sound and music, the game services say they are not available here (or
// sign in first where they exist), rating opens nothing on a desktop while the social pages
// open their links, and the level override is offered to developers only and read strictly.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "app/SoundManager.h"
#include "app/host/GameHost.h"
#include "app/host/GameSystems.h"
#include "app/host/LaunchOptions.h"
#include "app/host/Platform.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/EventSystem.h"
#include "foundation/Contains.h"
#include "platform/IGameServices.h"
#include "platform/IPreferenceStore.h"
#include "platform/UnavailableGameServices.h"
#include "platform/headless/RecordingUrlOpener.h"
#include "platform/headless/ScriptedInput.h"
#include "racing/GameManagerRacing.h"
#include "racing/UIManager.h"
#include "services/AppInfo.h"

namespace {

// The comparisons are strict, so boxes that only touch do not overlap: one ending at x = 10 and
// one starting at x = 10 are apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A game session that has entered the race's start screen.
class RaceScreen {
public:
    // A constructor cannot use the ASSERT macros, so each failed step records its failure and
    // returns with _Ready still false. The test must check ready() before anything else, because
    // _Platform or _Host may then be null.
    explicit RaceScreen(LaunchOptions options, Rect safeArea = {0, 0, 1080, 1920}) {
        // These three override whatever the caller passed; the locale is only filled in when it is
        // empty.
        options.headless = true;
        options.pastTutorial = true;
        options.seed = 5;
        // The texts are the process's: a session without a locale of its own reads English.
        if (options.locale.empty()) {
            options.locale = "en_US";
        }
        std::string error;
        _Platform = Platform::Create(options, error);
        if (!_Platform) {
            ADD_FAILURE() << error;
            return;
        }
        // The level and the safe area are set before the session starts, so the game already finds
        // them when it first reads its preferences and lays out its screens.
        _Platform->prefs().SetInt("PlayerLevelUnlocked", 12);
        _Platform->scriptedInput()->SetSafeArea(safeArea);
        _Host = std::make_unique<GameHost>(*_Platform, options);
        GameStartup::Extend(*_Host, nullptr);
        if (!_Host->StartSession(error)) {
            ADD_FAILURE() << error;
            return;
        }
        // The board scene runs 300 frames before the race is loaded, and the race gets 120 more to
        // build its screen before anyone looks for its objects.
        Frames(300);
        if (!_Host->engine().scenes().LoadScene("Main")) {
            ADD_FAILURE() << "no race scene";
            return;
        }
        Frames(120);
        // A successful LoadScene is not enough: the race counts as open only once both its game
        // manager and its UI manager can be found.
        _Ready = GameManagerRacing::Instance() != nullptr && ui() != nullptr;
        EXPECT_TRUE(_Ready) << "the race did not open";
    }
    ~RaceScreen() {
        // The services pointer is static and the tests point it at their own local objects, so it
        // is cleared here to keep it from reaching the next test. The session is ended while the
        // host and the platform still exist.
        UIManager::SetGameServices(nullptr);
        if (_Host) {
            _Host->EndSession();
        }
    }

    bool ready() const { return _Ready; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            _Host->RunFrame();
        }
    }
    EventSystem& events() { return _Host->systems().events(); }
    PressResult Press(const std::string& name) {
        // The result is that of the press itself; the two frames after it let the screen react, so
        // a test can read the new state straight away.
        const PressResult r = events().PressNamed(name);
        Frames(2);
        return r;
    }
    // Searched anew on each call, so it gives null and not a stale pointer when the scene has no
    // UIManager.
    UIManager* ui() { return _Host->engine().FindObjectOfType<UIManager>(); }
    IPreferenceStore& prefs() { return _Platform->prefs(); }
    Platform& platform() { return *_Platform; }

    // The widgets on show, by kind.
    std::vector<WidgetInfo> Shown(const std::vector<std::string>& kinds) {
        std::vector<WidgetInfo> out;
        for (const WidgetInfo& w : events().Snapshot()) {
            for (const std::string& k : kinds) {
                if (w.kind == k) {
                    // A widget is added once for each matching entry, so the kinds passed in must
                    // be distinct, or it would appear twice and upset the count in ExpectApart.
                    out.push_back(w);
                }
            }
        }
        return out;
    }

private:
    // The host is built on a reference to the platform. Members are destroyed in reverse order, so
    // the platform has to be declared first to outlive it.
    std::unique_ptr<Platform> _Platform;
    std::unique_ptr<GameHost> _Host;
    bool _Ready = false;
};

// Boxes whose names start with `prefix` (all when empty) stay inside `area` and apart.
void ExpectApart(const std::vector<WidgetInfo>& widgets, const Rect& area,
                 const std::vector<std::string>& names) {
    std::vector<WidgetInfo> boxes;
    for (const WidgetInfo& w : widgets) {
        for (const std::string& n : names) {
            if (w.name == n) {
                boxes.push_back(w);
            }
        }
    }
    // Names are matched exactly, so a wanted widget that is not on show makes the count too small.
    // The ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(boxes.size(), names.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Rect& a = boxes[i].rect;
        SCOPED_TRACE(boxes[i].name);
        // Half a pixel of slack on each side allows for rounding in the layout.
        EXPECT_GE(a.x, area.x - 0.5f);
        EXPECT_GE(a.y, area.y - 0.5f);
        EXPECT_LE(a.x + a.width, area.x + area.width + 0.5f);
        EXPECT_LE(a.y + a.height, area.y + area.height + 0.5f);
        // Starting at i + 1 compares each pair once and never a box with itself: the 12 boxes of
        // the start screen make 66 pairs.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(Overlap(a, boxes[j].rect)) << boxes[j].name;
        }
    }
}

// The carousel test uses this list as well, expecting every name to be gone and then back, so an
// entry has to be visible on a player's start screen. The developers' level field is therefore
// added only in the layout test.
const std::vector<std::string> kStartScreen = {"UIManager.ShowSettingsUI",
                                               "UIManager.ShowStoreUI",
                                               "UIManager.ShowLeaderboardUI",
                                               "UIManager.ShowAchievementsUI",
                                               "UIManager.RateApp",
                                               "UIManager.OpenFacebookPage",
                                               "UIManager.OpenTwitterPage",
                                               "UIManager.StartGame",
                                               "UIManager.ShowCharacterSelectionScene",
                                               "UIManager.GrabDailyReward",
                                               "Racing.Level",
                                               "Racing.Progress.Text"};
// Both the on and the off button of each switch are listed, so all four must be on show together,
// whatever the current setting.
const std::vector<std::string> kSettings = {
    "Racing.SettingsTitle", "Racing.SoundLabel", "UIManager.SoundOn",  "UIManager.SoundOff",
    "Racing.MusicLabel",    "UIManager.MusicOn", "UIManager.MusicOff", "UIManager.HideSettingsUI"};
const std::vector<std::string> kStore = {"Racing.StoreTitle", "Racing.StoreGold",
                                         "Racing.StoreText", "UIManager.ShowCarsFromStore",
                                         "UIManager.HideStoreUI"};

TEST(RacingUiControls, SideControlsAndPanelsStayApartOnScreenWithEveryTextWhole) {
    struct Case {
        const char* locale;
        Rect safe;
        bool developer;  // with the level field on screen too
    };
    const Rect full{0, 0, 1080, 1920};
    // This safe area runs from y = 110 to 1860, which keeps 110 pixels free at the top and 60 at
    // the bottom.
    const Rect notch{0, 110, 1080, 1750};
    for (Case c :
         {Case{"en_US", full, false}, Case{"en_US", notch, false}, Case{"fr_FR", full, false},
          Case{"de_DE", notch, false}, Case{"ru_RU", full, false}, Case{"ja_JP", full, false},
          Case{"zh_CN", notch, false}, Case{"en_US", notch, true}}) {
        SCOPED_TRACE(std::string(c.locale) + (c.safe.y > 0 ? " with a notch" : "") +
                     (c.developer ? " for a developer" : ""));
        LaunchOptions options;
        options.locale = c.locale;
        options.fixtures = c.developer;
        // Each case opens a session of its own, since the locale, the safe area and the developer
        // option are all handed over when it starts.
        RaceScreen race(options, c.safe);
        ASSERT_TRUE(race.ready());
        auto names = kStartScreen;
        if (c.developer) {
            names.push_back("UIManager.OnValueChange");
        }
        // The wanted names are checked for position, but the text checks below cover every text on
        // show, including ones missing from the list. The "input" kind is there for the
        // developers' level field.
        const auto check = [&](const std::vector<std::string>& want) {
            const auto widgets = race.Shown({"button", "text", "input"});
            ExpectApart(widgets, c.safe, want);
            if (c.developer) {
                return;  // developers' runs keep the texts of the process
            }
            for (const WidgetInfo& w : widgets) {
                if (w.kind == "text") {
                    EXPECT_FALSE(w.overflows) << w.name << " \"" << w.text << "\"";
                    EXPECT_EQ(w.missingGlyphs, 0) << w.name;
                }
                // An empty text neither overflows nor lacks glyphs and would pass the checks
                // above, so these two must also have words.
                if (w.name == "Racing.Level" || w.name == "Racing.SettingsTitle") {
                    EXPECT_FALSE(w.text.empty()) << w.name;
                }
            }
        };
        check(names);
        ASSERT_EQ(race.Press("UIManager.ShowSettingsUI"), PressResult::Pressed);
        check(kSettings);
        race.Press("UIManager.HideSettingsUI");
        ASSERT_EQ(race.Press("UIManager.ShowStoreUI"), PressResult::Pressed);
        check(kStore);
        // One side panel at a time.
        race.Press("UIManager.HideStoreUI");
        race.Press("UIManager.ShowSettingsUI");
        // Called directly while the settings are open, so the check is about the panels replacing
        // each other and does not depend on the store button being reachable behind them.
        race.ui()->ShowStoreUI();
        race.Frames(1);
        EXPECT_FALSE(race.ui()->settingsUI->activeSelf());
    }
}

// The car carousel takes the whole screen: nothing of the road's screen shows over it, and
// all of it is back when the carousel closes.
TEST(RacingUiControls, TheCarouselCoversTheRoadsScreenUntilItCloses) {
    RaceScreen race({});
    ASSERT_TRUE(race.ready());
    const auto shownNames = [&] {
        std::vector<std::string> names;
        for (const WidgetInfo& w : race.Shown({"button", "text"})) {
            names.push_back(w.name);
        }
        return names;
    };
    const auto shows = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    ASSERT_EQ(race.Press("UIManager.ShowCharacterSelectionScene"), PressResult::Pressed);
    const auto carousel = shownNames();
    // The snapshot was taken after the two frames that Press runs, so the road's widgets must be
    // gone by then.
    for (const std::string& name : kStartScreen) {
        EXPECT_FALSE(shows(carousel, name)) << name;
    }
    ASSERT_EQ(race.Press("UIManager.CloseCharacterSelectionScene"), PressResult::Pressed);
    const auto back = shownNames();
    for (const std::string& name : kStartScreen) {
        EXPECT_TRUE(shows(back, name)) << name;
    }
}

TEST(RacingUiControls, SettingsSwitchTheStoredSoundAndMusic) {
    RaceScreen race({});
    ASSERT_TRUE(race.ready());
    ASSERT_EQ(race.Press("UIManager.ShowSettingsUI"), PressResult::Pressed);
    struct Step {
        const char* press;
        bool sound;
        bool music;
    };
    // The steps pass through every combination of the two switches. The second SoundOff finds the
    // sound already off and must leave it off, which a button that merely toggled would not do.
    for (Step s :
         {Step{"UIManager.SoundOff", false, true}, Step{"UIManager.MusicOff", false, false},
          Step{"UIManager.SoundOff", false, false}, Step{"UIManager.SoundOn", true, false},
          Step{"UIManager.MusicOn", true, true}}) {
        SCOPED_TRACE(s.press);
        ASSERT_EQ(race.Press(s.press), PressResult::Pressed);
        race.Frames(60);  // past the switch's fade
        // A missing key reads as on, so an off step passes only if a 0 was really stored.
        EXPECT_EQ(race.prefs().GetInt("IsSoundOn", 1), s.sound ? 1 : 0);
        EXPECT_EQ(race.prefs().GetInt("IsMusicOn", 1), s.music ? 1 : 0);
        // The game's own sound follows the switch at once.
        ASSERT_NE(SoundManager::Instance(), nullptr);
        EXPECT_EQ(SoundManager::Instance()->IsSoundOff(), !s.sound);
        // The music source is checked before the next line reads through it; an ASSERT ends the
        // test where an EXPECT would go on to a null pointer.
        ASSERT_NE(SoundManager::Instance()->_MusicAudioSource.get(), nullptr);
        EXPECT_EQ(SoundManager::Instance()->_MusicAudioSource->mute, !s.music);
    }
}

// Game services that exist but want signing in first.
class SigningInServices : public IGameServices {
public:
    bool IsAvailable() const override { return true; }
    // Available but not ready is the state in which a press has to sign in before it can open a
    // view.
    bool IsReady() const override { return signedIn; }
    void Initialise(Initialised done) override {
        ++initialisations;
        // The flag is set before the callback runs, and the callback runs inside this call, so a
        // caller that asks IsReady() from it already gets true.
        signedIn = true;
        done(true);
    }
    GameServicesResult ShowLeaderboard() override {
        ++leaderboards;
        return GameServicesResult::Shown;
    }
    GameServicesResult ShowAchievements() override {
        ++achievements;
        return GameServicesResult::Shown;
    }
    bool signedIn = false;
    int initialisations = 0;
    int leaderboards = 0;
    int achievements = 0;
};

TEST(RacingUiControls, GameServicesSayNotAvailableHereAndSignInFirstWhereTheyExist) {
    RaceScreen race({});
    ASSERT_TRUE(race.ready());
    const std::string notAvailable = "Game services are not available on this device.";
    // No services at all, then the stand-in of a desktop: told, never a crash.
    for (const char* press : {"UIManager.ShowLeaderboardUI", "UIManager.ShowAchievementsUI"}) {
        SCOPED_TRACE(press);
        // The null pointer stands for no services at all; the second half of the loop repeats the
        // press with an object that reports them as unavailable. Both must give the same notice.
        UIManager::SetGameServices(nullptr);
        ASSERT_EQ(race.Press(press), PressResult::Pressed);
        EXPECT_EQ(race.ui()->notice(), notAvailable);
        // Created anew on each pass, so its counters start at zero for each button. The pointer is
        // reset at the end of the pass, before this object goes out of scope.
        UnavailableGameServices none;
        UIManager::SetGameServices(&none);
        race.Frames(200);  // the notice goes by itself
        // The first notice has to be gone, or the check after the next press could be reading the
        // old text.
        EXPECT_EQ(race.ui()->notice(), "");
        ASSERT_EQ(race.Press(press), PressResult::Pressed);
        EXPECT_EQ(race.ui()->notice(), notAvailable);
        // The press tries to initialise the services once and, as that does not make them
        // available, never asks for a view.
        EXPECT_EQ(none.initialisations(), 1);
        EXPECT_EQ(none.viewRequests(), 0);
        UIManager::SetGameServices(nullptr);
    }
    // Where they exist: the first press signs in, the next opens the view.
    race.Frames(200);
    SigningInServices services;
    UIManager::SetGameServices(&services);
    race.Press("UIManager.ShowLeaderboardUI");
    EXPECT_EQ(services.initialisations, 1);
    // The first press is spent on signing in and opens nothing.
    EXPECT_EQ(services.leaderboards, 0);
    race.Press("UIManager.ShowLeaderboardUI");
    race.Press("UIManager.ShowAchievementsUI");
    // Still one: the sign-in from the first press also serves the achievements button, which opens
    // its view at once.
    EXPECT_EQ(services.initialisations, 1);
    EXPECT_EQ(services.leaderboards, 1);
    EXPECT_EQ(services.achievements, 1);
    // The loop's last notice had 200 frames to fade before these presses, so any text here would
    // come from them.
    EXPECT_EQ(race.ui()->notice(), "");
}

TEST(RacingUiControls, RatingOpensNothingOnADesktopAndTheSocialPagesOpenTheirLinks) {
    RaceScreen race({});
    ASSERT_TRUE(race.ready());
    RecordingUrlOpener* urls = race.platform().recordedUrls();
    ASSERT_NE(urls, nullptr);
    // Links are counted from here, so anything opened while the session was starting does not
    // matter.
    const size_t before = urls->urls().size();
    ASSERT_EQ(race.Press("UIManager.RateApp"), PressResult::Pressed);
    EXPECT_EQ(urls->urls().size(), before);
    race.Press("UIManager.OpenFacebookPage");
    race.Press("UIManager.OpenTwitterPage");
    // Has to hold before the two entries are read by index below.
    ASSERT_EQ(urls->urls().size(), before + 2);
    ASSERT_NE(AppInfo::Instance(), nullptr);
    EXPECT_EQ(urls->urls()[before], AppInfo::Instance()->FACEBOOK_LINK);
    EXPECT_EQ(urls->urls()[before + 1], AppInfo::Instance()->TWITTER_LINK);
}

TEST(RacingUiControls, TheLevelOverrideIsForDevelopersAndReadStrictly) {
    {
        // The inner block ends the player's session before the developer's one starts, because the
        // race's manager is reached through a single process-wide instance.
        RaceScreen player({});
        ASSERT_TRUE(player.ready());
        EXPECT_EQ(player.events().SetTextNamed("UIManager.OnValueChange", "7"),
                  PressResult::Hidden);
    }
    LaunchOptions developer;
    developer.fixtures = true;
    RaceScreen race(developer);
    ASSERT_TRUE(race.ready());
    // Not null at this point, since ready() was true only if the instance existed.
    GameManagerRacing* game = GameManagerRacing::Instance();
    struct Case {
        const char* typed;
        int level;
        bool refused;
    };
    // Numbers are clamped to 1 to 100, so 0 and -3 give 1 and 250 gives 100. Text that is not
    // wholly a number is refused and keeps the level before it, so the last two cases expect 12
    // only because "12" comes just ahead of them.
    for (Case c :
         {Case{"7", 7, false}, Case{"0", 1, false}, Case{"-3", 1, false}, Case{"250", 100, false},
          Case{"12", 12, false}, Case{"4x", 12, true}, Case{"", 12, true}}) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // Refused text also returns Pressed, because the field did take the input; only the notice
        // and the unchanged level show the refusal.
        ASSERT_EQ(race.events().SetTextNamed("UIManager.OnValueChange", c.typed),
                  PressResult::Pressed);
        race.Frames(2);
        EXPECT_EQ(game->carLevel, c.level);
        // The race must still have a usable road length after each entry, including the clamped
        // and the refused ones.
        EXPECT_GT(game->tuning().length, 0);
        EXPECT_EQ(!race.ui()->notice().empty(), c.refused);
        // Lets a refusal's notice disappear, so the next case does not see it as its own.
        race.Frames(200);
    }
}

}  // namespace
