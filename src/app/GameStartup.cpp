/*
 * Ties the game to its host: commands and dump sections once per process, then data, save,
 * services and scenes for each session. A script command is a check of its words plus an action.
 * The check returns an empty string when the words are fine, and the action parses them again
 * without testing the result, so it relies on the check. Start works from designer tables to save
 * recovery, player data, services and finally the first scene, and later steps use what earlier
 * ones set up. Stop clears the session pointers that Start handed out.
 */
#include "app/GameStartup.h"

#include <algorithm>

#include "app/AppServices.h"
#include "app/ApplicationLanguage.h"
#include "app/ComfortSettings.h"
#include "app/ConfigFileMgr.h"
#include "app/DialogDump.h"
#include "app/LanguageDump.h"
#include "app/LoadingScenes.h"
#include "app/SaveBackups.h"
#include "app/SaveExport.h"
#include "app/SaveExportRules.h"
#include "app/SaveNotice.h"
#include "app/SoundDump.h"
#include "app/UISaveBackups.h"
#include "art/GamePictures.h"
#include "board/BoardAutomation.h"
#include "board/BoardDump.h"
#include "board/BuyDump.h"
#include "board/ChallengeDump.h"
#include "board/EconomyDump.h"
#include "board/TrackDump.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/DiamondData.h"
#include "foundation/FoundationDump.h"
#include "foundation/GameData.h"
#include "foundation/LanguageEnums.h"
#include "foundation/MissionData.h"
#include "foundation/PlayerData.h"
#include "meta/BonusScene.h"
#include "meta/CurrencyScene.h"
#include "meta/EquipmentDump.h"
#include "meta/HudDump.h"
#include "meta/MissionScene.h"
#include "meta/ShopDump.h"
#include "meta/TutorialEnums.h"
#include "meta/TutorialScene.h"
#include "platform/UnavailableGameServices.h"
#include "racing/GameManagerRacing.h"
#include "racing/RacingDump.h"
#include "racing/UIManager.h"
#include "services/AppInfo.h"
#include "services/RateScript.h"
#include "services/RatingAutomation.h"
#include "services/ReziAdManager.h"
#include "services/ServicesDump.h"
#include "services/SimulatedAdNetwork.h"
#include "services/StartupBootstrapAd.h"
#include "services/VivoruDirer.h"
#include "swing/SwingDump.h"
#include "zigzag/ZigzagDump.h"

#include "app/host/ChallengeStandInScene.h"
#include "app/host/EngineFixtureScene.h"
#include "app/host/GameHost.h"
#include "app/host/GameSystems.h"
#include "app/host/RacingCommands.h"
#include "app/host/ScriptRunner.h"
#include "app/host/ZigzagCommands.h"
#include "base/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "platform/gif/ShareDevices.h"
#include "platform/headless/RecordingUrlOpener.h"
#include "platform/headless/ScriptedAlert.h"
#include "platform/headless/ScriptedClipboard.h"
#include "platform/headless/ScriptedInput.h"
#include "racing/ScreenshotSharer.h"

namespace {

// Gives JSON null both when the run has no scripted alert and when none is open, so a reader of
// the dump needs only one test for "no question on screen".
nlohmann::json AlertDump(GameHost& host) {
    ScriptedAlert* alert = host.platform().scriptedAlert();
    if (!alert || !alert->Current()) {
        return nullptr;
    }
    const AlertRequest& r = *alert->Current();
    // nlohmann::json makes an object of a list whose elements are all pairs led by a string. The
    // inner list holds two plain strings, so "buttons" stays an array, in the order of button 0
    // and button 1.
    return {{"title", r.title}, {"message", r.message}, {"buttons", {r.buttons[0], r.buttons[1]}}};
}

// Without a recorder the result is an empty array, not null, so the section has the same type in
// every run and reads like a run that opened nothing.
nlohmann::json UrlsDump(GameHost& host) {
    RecordingUrlOpener* urls = host.platform().recordedUrls();
    return urls ? nlohmann::json(urls->urls()) : nlohmann::json::array();
}

// The default depends on the run: no ads when headless, ready ads otherwise. A non-empty `ads`
// option is then parsed over that default, so a headless run can still ask for ads.
void ConfigureAds(GameHost& host) {
    const LaunchOptions& o = host.options();
    AdsMode mode = o.headless ? AdsMode::None : AdsMode::Ready;
    if (!o.ads.empty()) {
        SimulatedAdNetwork::ParseMode(o.ads, mode);
    }
    SimulatedAdNetwork::Configure(
        mode, static_cast<float>(o.adSeconds.value_or(SimulatedAdNetwork::DefaultSeconds)));
    // Set once per process and left in place by Stop, so it holds across restarts, unlike the
    // pointers that Start sets.
    StartupBootstrapAd::SetDefaultUrlOpener(&host.platform().urls());
}

void AddAdsCommand(ScriptRunner& runner) {
    runner.AddCommand(
        "ads",
        [](const std::vector<std::string>& a) {
            // `m` is only scratch here: the check wants to know whether the word parses and
            // changes no ad state. The size test comes first, so `a[0]` is read only when it
            // exists.
            AdsMode m;
            return a.size() == 1 && SimulatedAdNetwork::ParseMode(a[0], m)
                       ? std::string()
                       : std::string("expected: ads ready|none|skip|fail");
        },
        [](GameHost&, const std::vector<std::string>& a) {
            // Counts on the check having accepted the same word, because `m` has no value until
            // ParseMode writes one.
            AdsMode m;
            SimulatedAdNetwork::ParseMode(a[0], m);
            SimulatedAdNetwork::SetMode(m);
            return std::string();
        });
}

// Scripts name actions as the code does (SetStateInteractGame); the bus's own keys
// (set_state_interact_Game) are accepted too.
bool FindAction(const std::string& name, ActionEnums::ActionID& out) {
    // The position in this table is the numeric value of the ActionID, so the order must follow
    // the enum. A new action needs its name at the same place: too many names do not compile, but
    // too few leave null pointers at the end, which must not be compared with a std::string.
    static const char* const kNames[ActionEnums::ActionCount] = {"None",
                                                                 "SpeedUp",
                                                                 "UpdateEarningCoins",
                                                                 "RefreshUICoins",
                                                                 "RefreshUICoca",
                                                                 "RefreshUIDiamonds",
                                                                 "RefreshRunLineOffer",
                                                                 "AdLoadingCompleted",
                                                                 "UpdateDiscountBuy",
                                                                 "UpdateIncreaseRewardCoins",
                                                                 "SetStateInteractUI",
                                                                 "SetStateInteractGame",
                                                                 "RefreshUIEquipments",
                                                                 "RefreshLanguage",
                                                                 "RefreshLayoutMission",
                                                                 "RefreshUIFlight"};
    for (int i = 0; i < ActionEnums::ActionCount; ++i) {
        // Both spellings of an action share one index, so either gives the same id:
        // "SetStateInteractGame" stands at index 11 and yields the action with value 11. The match
        // is exact, including case. When nothing matches, `out` is left untouched and only the
        // return value tells.
        if (name == kNames[i] || name == ActionEnums::ActionString[i]) {
            out = static_cast<ActionEnums::ActionID>(i);
            return true;
        }
    }
    return false;
}

// Board gestures: each moves the finger the way a player would, one step a frame.
void AddBoardCommands(ScriptRunner& runner) {
    struct Gesture {
        const char* name;
        size_t arity;
    };
    // The four commands share one check and one action and differ in name and number count.
    // `drag-cell` takes 4 numbers, the other three take 2.
    for (Gesture g : {Gesture{"tap-cell", 2}, Gesture{"drag-cell", 4},
                      Gesture{"drag-cell-to-track", 2}, Gesture{"drag-cell-to-trash", 2}}) {
        // The closures are used after this loop has ended, so they capture these locals by value.
        // Capturing by reference would leave them pointing at variables that are gone.
        std::string name = g.name;
        size_t arity = g.arity;
        runner.AddCommand(
            name,
            [name, arity](const std::vector<std::string>& a) {
                long long n = 0;
                bool ok = a.size() == arity;
                for (const std::string& v : a) {
                    // Once `ok` is false the && skips further parsing, so a wrong count is enough
                    // to fail. For example `drag-cell 1 2 3` has 3 words instead of 4 and gives
                    // "drag-cell needs 4 whole numbers (cells)". The parsed value in `n` is not
                    // used, since the words themselves are passed on.
                    ok = ok && ScriptRunner::ParseInt(v, n);
                }
                return ok ? std::string()
                          : name + " needs " + std::to_string(arity) + " whole numbers (cells)";
            },
            [name](GameHost& h, const std::vector<std::string>& a) {
                // Whether the run has scripted input is known only from the host, which the check
                // does not get, so it is tested here and reported as a failed command.
                ScriptedInput* input = h.platform().scriptedInput();
                if (!input) {
                    return std::string("this run has no scripted input");
                }
                std::string error;
                // Only the text in `error` decides the outcome: it starts empty, and if it stays
                // empty the command succeeded. The callback lets the gesture run host frames
                // between its steps, so the game can see each finger position.
                BoardAutomation::RunCommand(
                    name, a, *input, [&h] { h.RunFrame(); }, error);
                return error;
            });
    }
}

// `tap-bonus`: taps the bonus car where it stands, as a finger would.
void AddBonusCommand(ScriptRunner& runner) {
    runner.AddCommand(
        "tap-bonus",
        [](const std::vector<std::string>& a) {
            return a.empty() ? std::string() : std::string("tap-bonus takes no arguments");
        },
        [](GameHost& h, const std::vector<std::string>&) {
            ScriptedInput* input = h.platform().scriptedInput();
            if (!input) {
                return std::string("this run has no scripted input");
            }
            Vec2 point;
            bool shown = false;
            // Two separate answers come back: the return value says whether the scene has a bonus
            // car at all, and `shown` whether it is on screen now. Only the first one stops the
            // command.
            if (!BonusScene::BonusCarScreenPoint(point, shown)) {
                return std::string("tap-bonus: no bonus car in this scene");
            }
            // A car that is away is not an error. The tap still goes to the point where it waits,
            // and the log line explains why such a tap may have no visible effect.
            if (!shown) {
                Log::Info(
                    "[Bonus Manager] tap-bonus: the bonus car is away; tapped where it waits");
            }
            // Down and up use the same point, which makes this a tap and not a drag.
            BoardAutomation::Play(
                *input, {{PointerStep::Kind::Down, point}, {PointerStep::Kind::Up, point}},
                [&h] { h.RunFrame(); });
            return std::string();
        });
}

// `rate rate|later|refuse|feedback`: answers the rating prompt that is shown.
void AddRateCommand(ScriptRunner& runner) {
    runner.AddCommand(
        "rate",
        [](const std::vector<std::string>& a) {
            // Only the word is checked here. Whether a prompt is showing depends on the moment the
            // command runs, so that is left to the action.
            return a.size() == 1 && RatingAutomation::IsChoice(a[0])
                       ? std::string()
                       : std::string("expected: rate rate|later|refuse|feedback");
        },
        [](GameHost&, const std::vector<std::string>& a) {
            return RatingAutomation::Answer(a[0]) ? std::string()
                                                  : std::string("no rating prompt is shown");
        });
}

// `action NAME VALUE`: VALUE is true, false or a whole number.
void AddActionCommand(ScriptRunner& runner) {
    runner.AddCommand(
        "action",
        [](const std::vector<std::string>& a) {
            ActionEnums::ActionID id;
            long long n = 0;
            // The count must be tested first, because the tests below index `a[0]` and `a[1]`.
            if (a.size() != 2) {
                return std::string("expected: action NAME true|false|N");
            }
            if (!FindAction(a[0], id)) {
                return "unknown action \"" + a[0] + "\"";
            }
            // The two words are compared before ParseInt is tried, so they never have to parse as
            // numbers. `n` is scratch here, and the action parses the value again.
            if (a[1] != "true" && a[1] != "false" && !ScriptRunner::ParseInt(a[1], n)) {
                return std::string("the value must be true, false or a whole number");
            }
            return std::string();
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            ActionEnums::ActionID id;
            FindAction(a[0], id);
            // Looked up on each run rather than kept, because the bus is an object of the scene
            // and a scene change can replace it.
            auto* bus = h.engine().FindObjectOfType<ActionEventDispatcher>();
            // A missing bus gives a warning and an empty result, so the command counts as done and
            // the event is simply not posted.
            if (!bus) {
                Log::Warning("[Action Manager] No action bus in this scene; \"" + a[0] +
                             "\" was not posted");
                return std::string();
            }
            long long n = 0;
            // The spelling picks the type of the event's value: `true` posts a bool while `1`
            // posts an int, so the two are not interchangeable in a script.
            if (a[1] == "true" || a[1] == "false") {
                bus->PostEvent(id, a[1] == "true");
            } else {
                ScriptRunner::ParseInt(a[1], n);
                bus->PostEvent(id, static_cast<int>(n));
            }
            return std::string();
        });
}

// `grant x5|flight SECONDS`: hands out a timed coin multiplier as its reward would.
void AddGrantCommand(ScriptRunner& runner) {
    runner.AddCommand(
        "grant",
        [](const std::vector<std::string>& a) {
            long long n = 0;
            // The && chain tests the count first, then the kind, then the number, so no word is
            // read before it is known to exist.
            return a.size() == 2 && EquipmentDump::IsGrantKind(a[0]) &&
                           ScriptRunner::ParseInt(a[1], n)
                       ? std::string()
                       : std::string("expected: grant x5|flight SECONDS");
        },
        [](GameHost&, const std::vector<std::string>& a) {
            long long n = 0;
            ScriptRunner::ParseInt(a[1], n);
            // The value is limited while it is still a long long and only then narrowed to int.
            // `grant x5 5000000000` therefore passes 1000000 on, where narrowing first could have
            // given an unrelated number. Negative values are let through, down to -1000000.
            return EquipmentDump::Grant(
                a[0], static_cast<int>(std::clamp<long long>(n, -1000000, 1000000)));
        });
}

// `hold on|off`: the swing's hold, as Space held down or let go.
void AddHoldCommand(ScriptRunner& runner) {
    runner.AddCommand(
        "hold",
        [](const std::vector<std::string>& a) {
            return a.size() == 1 && (a[0] == "on" || a[0] == "off")
                       ? std::string()
                       : std::string("expected: hold on|off");
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            ScriptedInput* in = h.platform().scriptedInput();
            if (!in) {
                return std::string("this run has no scripted input");
            }
            if (a[0] == "on") {
                // This command does not let the key go by itself, so a script can run other steps
                // during the hold and end it with `hold off`.
                in->KeyDown(KeyCode::Space);
            } else {
                in->KeyUp(KeyCode::Space);
            }
            return std::string();
        });
}

// `clipboard FILE`: the run's clipboard holds the text of FILE (as a player's copy would).
void AddClipboardCommand(ScriptRunner& runner) {
    runner.AddCommand(
        "clipboard",
        [](const std::vector<std::string>& a) {
            // Only the number of words is checked here. A file that cannot be read shows up when
            // the command runs, with the message from ReadFile.
            return a.size() == 1 ? std::string() : std::string("expected: clipboard FILE");
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            ScriptedClipboard* clipboard = h.platform().scriptedClipboard();
            if (!clipboard) {
                return std::string("this run has no scripted clipboard");
            }
            std::string text;
            std::string error;
            // The text is read in full before the clipboard is touched, so a failed read leaves
            // the earlier clipboard content in place.
            if (!SaveExport::ReadFile(a[0], text, error)) {
                return error;
            }
            clipboard->SetText(text);
            return std::string();
        });
}

}  // namespace

// `runner` may be null, and then the commands are skipped. The dump sections are added either way,
// since a dump does not need a script.
void GameStartup::Extend(GameHost& host, ScriptRunner* runner) {
    ConfigureAds(host);
    if (runner) {
        AddAdsCommand(*runner);
        AddActionCommand(*runner);
        AddBoardCommands(*runner);
        AddRateCommand(*runner);
        AddBonusCommand(*runner);
        AddGrantCommand(*runner);
        ZigzagCommands::AddAll(*runner);
        AddHoldCommand(*runner);
        RacingCommands::AddAll(*runner);
        AddClipboardCommand(*runner);
    }
    // The sections are functions without captures that look up their data when called. They can
    // therefore be added once and still follow a restart, as they hold no pointer to an object of
    // one session.
    host.AddDumpSection("ads", [](GameHost&) { return AdsDump(); });
    host.AddDumpSection("events", [](GameHost&) { return EventsDump(); });
    // The locale is kept in two places, and both get the same value so that they cannot disagree.
    // It happens here, before Start loads the language resources. An empty option changes neither.
    if (!host.options().locale.empty()) {
        LanguageEnums::SetLocaleOverride(host.options().locale);
        ConfigFileMgr::SetDeviceLocale(host.options().locale);
    }
    host.AddDumpSection("player", [](GameHost&) { return PlayerDataDump(); });
    host.AddDumpSection("data", [](GameHost&) { return DataTableCounts(); });
    host.AddDumpSection("language", [](GameHost&) { return LanguageDump(); });
    host.AddDumpSection("audio", [](GameHost&) { return SoundDump(); });
    host.AddDumpSection("board", [](GameHost&) { return BoardDump::Dump(); });
    host.AddDumpSection("track", [](GameHost&) { return TrackDump(); });
    host.AddDumpSection("earning", [](GameHost&) { return EarningDump(); });
    host.AddDumpSection("speedUp", [](GameHost&) { return SpeedUpDump(); });
    host.AddDumpSection("offline", [](GameHost&) { return OfflineDump(); });
    host.AddDumpSection("buy", [](GameHost&) { return BuyDump::Dump(); });
    host.AddDumpSection("hud", [](GameHost&) { return HudDump::Dump(); });
    host.AddDumpSection("diamondShop", [](GameHost&) { return CurrencyScene::DiamondShopDump(); });
    host.AddDumpSection("coca", [](GameHost&) { return CurrencyScene::CocaDump(); });
    host.AddDumpSection("shop", [](GameHost&) { return ShopDump::Dump(); });
    host.AddDumpSection("equipment", [](GameHost&) { return EquipmentDump::Dump(); });
    host.AddDumpSection("bonus", [](GameHost&) { return BonusScene::BonusDump(); });
    host.AddDumpSection("tutorial", [](GameHost&) { return TutorialScene::Dump(); });
    host.AddDumpSection("wheel", [](GameHost&) { return BonusScene::WheelDump(); });
    host.AddDumpSection("zigzag", [](GameHost&) { return ZigzagDump::Dump(); });
    host.AddDumpSection("swing", [](GameHost& h) { return SwingDump::Dump(h.engine()); });
    host.AddDumpSection("racing", [](GameHost&) { return RacingDump::Dump(); });
    host.AddDumpSection("challenge", [](GameHost&) { return ChallengeDump(); });
    host.AddDumpSection("missions", [](GameHost&) { return MissionScene::Dump(); });
    host.AddDumpSection("dialog", [](GameHost&) { return DialogDump::Dump(); });
    host.AddDumpSection("settings", [](GameHost&) { return ComfortSettings::Dump(); });
    host.AddDumpSection("notice", [](GameHost& h) {
        const std::string& notice = h.platform().saveNotice();
        // An empty notice is written as null, so "nothing to tell" cannot be mistaken for a text.
        return notice.empty() ? nlohmann::json(nullptr) : nlohmann::json(notice);
    });
    host.AddDumpSection("ui", [](GameHost& h) { return h.systems().UiDump(); });
    // Joins three sources under one section: the stored copies, the open panel and the clipboard.
    // The last two are added as keys of the first and are null when there is no panel or no
    // scripted clipboard. The rules are built anew for each dump from the designer tables that
    // Start loads.
    host.AddDumpSection("backups", [](GameHost& h) {
        const GameData& data = GameData::Assets();
        nlohmann::json out = SaveBackups::Dump(
            h.platform().backups(), SaveExportRules(data.levelData, data.itemNodeGroupData));
        const UISaveBackups* panel = UISaveBackups::Instance();
        out["panel"] = panel ? panel->Dump() : nlohmann::json(nullptr);
        const ScriptedClipboard* clipboard = h.platform().scriptedClipboard();
        out["clipboard"] = clipboard ? nlohmann::json(clipboard->text()) : nlohmann::json(nullptr);
        return out;
    });
    // The pictures of the game are made by code, once per process.
    GamePictures::RegisterAll(host.platform().pictures());
    host.AddDumpSection("alert", AlertDump);
    host.AddDumpSection("urls", UrlsDump);
}

namespace {
// The share devices of the running session, made at its start and dropped at its end.
std::unique_ptr<ShareDevices>& ShareDevicesOfSession() {
    // Returns the owner itself by reference, so Start can assign a new set of devices and Stop can
    // reset it. Between sessions it is empty.
    static std::unique_ptr<ShareDevices> devices;
    return devices;
}
}  // namespace

namespace {
// The game services of the running session (none on a desktop or headless).
UnavailableGameServices& GameServicesOfSession() {
    // Lives as long as the process, so Start may hand out its address and Stop only has to clear
    // the pointer, with nothing to free.
    static UnavailableGameServices services;
    return services;
}

// What the player is told at the start about their save, in their language.
void CreateStartNotice(Engine& engine, const Platform& platform, const std::string& restored) {
    const std::string& notice = platform.saveNotice();
    // The restore is tested first: a save that was damaged and then replaced is reported as
    // restored, whatever the damage flag still says. `restored` is the moment filled in by the
    // recovery and is empty when nothing was replaced.
    if (!restored.empty()) {
        SaveNotice::CreateTranslated(engine, ApplicationLanguage::Text_description_save_restored,
                                     notice, restored);
    } else if (platform.saveDamaged()) {
        SaveNotice::CreateTranslated(engine, ApplicationLanguage::Text_description_save_damaged,
                                     notice);
    } else if (platform.saveUnavailable()) {
        SaveNotice::CreateTranslated(engine, ApplicationLanguage::Text_description_save_unavailable,
                                     notice);
    } else {
        // In the ordinary case the platform's own text is passed on as it is, even when it is
        // empty.
        SaveNotice::Create(engine, notice);
    }
}
}  // namespace

// Only the loading of designer data can make this return false. It comes before any player data is
// bound or any object is created, so a failed start leaves none of those behind.
bool GameStartup::Start(GameHost& host, std::string& error) {
    Engine& engine = host.engine();
    // Designer data first: a damaged table stops the start with its file, row and field.
    const std::string dataDir = ApplicationLanguage::DefaultDataDir();
    // The || chain stops at the first loader that fails, so `error` keeps that loader's message
    // and no later loader can overwrite it.
    if (!GameData::LoadAll(dataDir, error) || !DiamondData::LoadAll(dataDir, error) ||
        !MissionTables::LoadAll(dataDir, error) ||
        !ApplicationLanguage::LoadResources(dataDir, error)) {
        return false;
    }
    // A lost save is replaced by its newest good copy before anything reads it.
    std::string restoredMoment;
    {
        const GameData& data = GameData::Assets();
        // The rules need the level and item tables, so this cannot move above the loading. An
        // empty result means that nothing was replaced. The moment of the copy comes back through
        // the last argument and is kept outside this block for the notice further down.
        const std::string restored =
            SaveBackups::RecoverAtStart(host.platform().backups(), host.platform().prefs(),
                                        SaveExportRules(data.levelData, data.itemNodeGroupData),
                                        host.platform().saveDamaged(), &restoredMoment);
        if (!restored.empty()) {
            host.platform().SaveRecovered(restored);
        }
    }
    // The player's progress is read once, before the first scene.
    PlayerData::Bind(&host.platform().prefs());
    PlayerData::Load();
    // A scripted run past the tutorial stores its end as the tutorial itself would.
    TutorialScene::SetIdleHints(!host.options().pastTutorial);
    if (host.options().pastTutorial) {
        PlayerData::SaveTutorial(static_cast<int>(TutorialEnums::TutorialId::HowToPlayGame), true);
    }
    // The persistent facades of the process keep their first instance.
    engine.CreateObject("VivoruDirer").AddComponent<VivoruDirer>();
    engine.CreateObject("ReziAdManager").AddComponent<ReziAdManager>();
    // Placed after the language resources are loaded and the recovery is done, as the notice needs
    // the translated texts and the restore moment.
    CreateStartNotice(engine, host.platform(), restoredMoment);
    SaveBackups::Create(engine, host.platform().backups(), &host.platform().clipboard(),
                        host.platform().documents());
    // Clears what an earlier session left before the setters below fill it again. Called after
    // them, it would undo them.
    AppServices::Reset();
    AppServices::SetAlert(&host.platform().alert());
    // The callback holds a reference to the platform, not a copy, so it must not be called once
    // the host is gone. Stop drops it through Reset.
    AppServices::SetMemoryReleaser(
        [&platform = host.platform()] { platform.ReleaseUnusedMemory(); });
    AppInfo::SetUrlOpener(&host.platform().urls());
    RateScript::SetRatingService(&host.platform().rating());
    // The racing share panel's grabber, pictures folder and (absent) share sheet.
    ShareDevicesOfSession() = std::make_unique<ShareDevices>(
        host.platform().pictures(), &host.platform().fonts(),
        ShareDevices::FolderFor(host.options().headless, host.platform().savePath()));
    ScreenshotSharer::SetDevices(&ShareDevicesOfSession()->grabber,
                                 &ShareDevicesOfSession()->folder, &ShareDevicesOfSession()->share);
    // Clip frames are shrunk from the frames the game draws, where it draws them.
    ShareDevicesOfSession()->grabber.TakeDrawnFramesFrom(&host.platform().renderer());
    // The scene table first, so that the start-up scene is build index 0.
    LoadingScenes::RegisterAll(engine);
    // The race's leaderboard and achievements: no game services on this platform.
    UIManager::SetGameServices(&GameServicesOfSession());
    // The race's level override is for developers' runs only.
    GameManagerRacing::levelOverrideAllowed = host.options().fixtures;
    // Everything above is shared with a normal run, and only the scene opened at the end differs.
    // The test scenes are registered after the game's own, so the build indexes of the game's
    // scenes stay the same in both kinds of run.
    if (host.options().fixtures) {
        // Developers' runs start in the engine's own test scene instead of the game.
        engine.scenes().Register(EngineFixtureScene::kName, EngineFixtureScene::Build);
        ChallengeStandInScene::RegisterAll(engine);
        engine.scenes().LoadSceneNow(EngineFixtureScene::kName);
        return true;
    }
    // Loading comes last because objects of the scene may use the player data and services as soon
    // as they start.
    engine.scenes().LoadSceneNow(LoadingScenes::kFirstScene);
    return true;
}

// Undoes the pointers set by Start, most of which lead into the host's platform. A later Start
// sets them all again, so stopping and starting can be repeated.
void GameStartup::Stop(GameHost&) {
    PlayerData::Bind(nullptr);
    AppServices::Reset();
    AppInfo::SetUrlOpener(nullptr);
    RateScript::SetRatingService(nullptr);
    // Has to come before the reset below: the sharer was given raw addresses of members of the
    // share devices, and these would dangle once the devices are destroyed.
    ScreenshotSharer::SetDevices(nullptr, nullptr, nullptr);
    ShareDevicesOfSession().reset();
    UIManager::SetGameServices(nullptr);
}

bool GameStartup::QuitRequested() {
    // The request is cleared only after it was found set, so one request gives true to one caller.
    // A second call returns false until the game asks again.
    if (!AppServices::QuitRequested()) {
        return false;
    }
    AppServices::ClearQuitRequest();
    return true;
}
