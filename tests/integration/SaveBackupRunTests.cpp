// Runs of the real game with copies of the save beside it: a save lost after an hour of
// play comes back from a copy no older than an hour, with the notice; kills while copies
// are written leave every copy good or gone; a save exported from one game and imported
// into another gives the same stored values; a text changed by one character is refused
// and the save stays as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GameChild.h"
#include "SaveInspection.h"

namespace {

namespace fs = std::filesystem;

const char* kStart = "01/01/2026 00:00:00";

// Cars on cells open at level 1, one sent out on the track; then an hour of play in
// ten-minute steps of the clock.
const char* kHourOfPlay =
    "set-pref int ItemStatic-0-0 2\n"
    "set-pref int ItemStatic-1-0 2\n"
    "set-pref int ItemStatic-0-1 3\n"
    "seconds 2\n"
    "tap-ui OfflineManager.DisableOfflineManager\n"
    "drag-cell 0 0 1 0\n"
    "seconds 1\n"
    "drag-cell-to-track 0 1\n"
    "seconds 5\n"
    "clock +600\nseconds 2\n"
    "clock +600\nseconds 2\n"
    "clock +600\nseconds 2\n"
    "clock +600\nseconds 2\n"
    "clock +600\nseconds 2\n"
    "clock +600\nseconds 2\n";

std::vector<std::string> Copies(const std::string& save) {
    std::vector<std::string> found;
    const std::string prefix = fs::path(save).filename().string() + ".backup-";
    for (const auto& entry : fs::directory_iterator(fs::path(save).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

bool IsTemporary(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".tmp") == 0;
}

void Truncate(const std::string& save) {
    fs::resize_file(save, 0);
    std::error_code ignored;
    fs::remove(save + "-wal", ignored);
    fs::remove(save + "-shm", ignored);
}

void DamageMidPage(const std::string& save) {
    std::fstream file(save, std::ios::in | std::ios::out | std::ios::binary);
    const std::size_t size = static_cast<std::size_t>(fs::file_size(save));
    ASSERT_GT(size, 4096u + 200u);
    // The page after the first holds the table of values: its page header goes.
    file.seekp(4096);
    const std::string junk(120, '\x5a');
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

class SaveBackupRun : public ::testing::Test {
protected:
    // Plays an hour and leaves; the dump of the end is returned.
    nlohmann::json PlayAnHour() {
        BoardRun run = RunBoard(_Dir, "hour", kHourOfPlay, Save(), {"--utc", kStart});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run.dump;
    }
    std::string Save() const { return _Dir / "save.db"; }

    ScratchFolder _Dir;
};

TEST_F(SaveBackupRun, ASaveLostAfterAnHourOfPlayComesBackFromACopyNoOlderThanAnHour) {
    for (const char* loss : {"truncated", "damaged mid-page"}) {
        SCOPED_TRACE(loss);
        for (const std::string& copy : Copies(Save())) {
            fs::remove(copy);
        }
        fs::remove(Save());
        const nlohmann::json end = PlayAnHour();
        ASSERT_TRUE(end.is_object());
        ASSERT_FALSE(end["backups"]["files"].empty());
        const std::string endUtc = end["utc"];
        DateTime endMoment;
        ASSERT_TRUE(DateTime::TryParse(endUtc, endMoment));

        if (std::string(loss) == "truncated") {
            Truncate(Save());
        } else {
            DamageMidPage(Save());
        }
        BoardRun again = RunBoard(_Dir, "again", "seconds 1\n", Save(), {"--utc", endUtc});
        ASSERT_EQ(again.exitCode, 0) << again.errors;
        const std::string notice = again.dump.value("notice", std::string());
        EXPECT_NE(notice.find("goes on from its copy of"), std::string::npos) << notice;
        DateTime copyMoment;
        ASSERT_TRUE(DateTime::TryParse(notice.substr(notice.rfind("of ") + 3, 19), copyMoment))
            << notice;
        EXPECT_LE(endMoment.SecondsSince(copyMoment), 3600.0);
        // The board as the player left it came back with the copy: the board did not
        // change in the last hour of play.
        EXPECT_EQ(again.dump["prefs"].value("ItemStatic-1-0", 0), 3);
        for (const auto& [key, value] : end["prefs"].items()) {
            if (key.rfind("ItemStatic-", 0) == 0 || key.rfind("ItemMoving-", 0) == 0) {
                EXPECT_EQ(again.dump["prefs"][key], value) << key;
            }
        }
    }
}

TEST_F(SaveBackupRun, KillsWhileCopiesAreWrittenLeaveEveryCopyGoodOrGone) {
    // Every two frames the clock moves an hour: a copy is written nearly all the time.
    std::string script =
        "set-pref int ItemStatic-0-0 2\n"
        "set-pref int ItemStatic-1-0 3\n"
        "frames 2\n";
    for (int i = 0; i < 400; ++i) {
        script += "clock +3600\nframes 2\n";
    }
    const std::string scriptPath = _Dir.Write("copies.txt", script);
    const std::set<int> levels = CarLevels();
    std::mt19937_64 random(19);
    int killed = 0;
    for (int round = 0; round < 20; ++round) {
        GameChild child({"--headless", "--log-level", "error", "--script", scriptPath, "--save",
                         Save(), "--utc", kStart},
                        _Dir / "copies.errors.txt");
        ASSERT_TRUE(child.Started());
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 350));
        child.Kill();
        killed += child.Wait() == 128 + SIGKILL;
        for (const std::string& copy : Copies(Save())) {
            if (IsTemporary(copy) || copy.find("-journal") != std::string::npos) {
                continue;  // a copy that was not finished: deleted at the next start
            }
            const SaveContents contents = InspectSave(copy, _Dir / "inspect");
            EXPECT_EQ(contents.integrity, "ok") << copy;
            EXPECT_TRUE(BrokenRules(contents, levels).empty())
                << copy << "\n"
                << JoinLines(BrokenRules(contents, levels));
        }
    }
    EXPECT_GT(killed, 10) << "most runs were killed mid-play";
    BoardRun after = RunBoard(_Dir, "after", "frames 1\n", Save(), {"--utc", kStart});
    ASSERT_EQ(after.exitCode, 0) << after.errors;
    for (const std::string& copy : Copies(Save())) {
        EXPECT_FALSE(IsTemporary(copy)) << copy << " was left after a start";
    }
    for (const auto& file : after.dump["backups"]["files"]) {
        EXPECT_TRUE(file.value("good", false)) << file.dump();
    }
    EXPECT_LE(after.dump["backups"]["files"].size(), 3u + 3u + 1u);
}

TEST_F(SaveBackupRun, ExportFromOneSaveAndImportIntoAnotherGivesTheSameStoredValues) {
    PlayAnHour();
    const std::string exported = _Dir / "game.json";
    GameRun run = RunGame({"--save", Save(), "--export", exported}, _Dir / "export.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::string other = _Dir / "other.db";
    BoardRun fresh = RunBoard(_Dir, "fresh", "set-pref int ItemStatic-0-0 1\nframes 1\n", other,
                              {"--utc", kStart});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.errors;
    run = RunGame({"--save", other, "--import", exported}, _Dir / "import.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const char* look = "frames 1\n";
    BoardRun a = RunBoard(_Dir, "a", look, Save(), {"--utc", "01/02/2026 00:00:00"});
    BoardRun b = RunBoard(_Dir, "b", look, other, {"--utc", "01/02/2026 00:00:00"});
    ASSERT_TRUE(a.dump.is_object() && b.dump.is_object());
    EXPECT_EQ(a.dump["prefs"], b.dump["prefs"]);
    // The game the import replaced is kept as a copy, so the import can be undone.
    bool kept = false;
    for (const auto& file : b.dump["backups"]["files"]) {
        kept = kept || (file["kind"] == "import" && file.value("good", false));
    }
    EXPECT_TRUE(kept) << b.dump["backups"].dump();
}

TEST_F(SaveBackupRun, AChecksumChangedByOneCharacterIsRefusedAndTheSaveIsUnchanged) {
    PlayAnHour();
    const std::string exported = _Dir / "game.json";
    ASSERT_EQ(RunGame({"--save", Save(), "--export", exported}, _Dir / "export.txt").exitCode, 0);
    std::string text = ScratchFolder::Read(exported);
    const std::size_t at = text.find("fnv1a64:") + 8;
    text[at] = text[at] == 'a' ? 'b' : 'a';
    const std::string changed = _Dir.Write("changed.json", text);

    const std::string other = _Dir / "other.db";
    ASSERT_EQ(RunBoard(_Dir, "fresh", "set-pref int ItemStatic-0-0 1\nframes 1\n", other,
                       {"--utc", kStart})
                  .exitCode,
              0);
    const auto before = InspectSave(other, _Dir / "before").rows;
    const std::size_t copiesBefore = Copies(other).size();
    GameRun run = RunGame({"--save", other, "--import", changed}, _Dir / "import.txt");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("checksum"), std::string::npos) << run.errors;
    const auto after = InspectSave(other, _Dir / "after").rows;
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [key, row] : before) {
        ASSERT_EQ(after.count(key), 1u) << key;
        EXPECT_EQ(after.at(key).text, row.text) << key;
        EXPECT_EQ(after.at(key).whole, row.whole) << key;
    }
    EXPECT_EQ(Copies(other).size(), copiesBefore) << "a refused import keeps no copy";
}

TEST_F(SaveBackupRun, ExportAndImportAreRefusedWhileAnotherCopyOfTheGameHoldsTheSave) {
    PlayAnHour();
    const std::string exported = _Dir / "game.json";
    ASSERT_EQ(RunGame({"--save", Save(), "--export", exported}, _Dir / "export.txt").exitCode, 0);
    const std::string scriptPath = _Dir.Write("long.txt", "seconds 600\n");
    GameChild game({"--headless", "--script", scriptPath, "--save", Save()},
                   _Dir / "long.errors.txt");
    ASSERT_TRUE(game.Started());
    // The game holds the save once it is open; give it the moment it needs to start.
    GameRun run;
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        run = RunGame({"--save", Save(), "--import", exported}, _Dir / "import.txt");
        if (run.exitCode != 0) {
            break;
        }
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("in use"), std::string::npos) << run.errors;
    run = RunGame({"--save", Save(), "--export", _Dir / "again.json"}, _Dir / "export2.txt");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(fs::exists(_Dir / "again.json"));
    game.Kill();
    game.Wait();
}

}  // namespace

// The saved games panel of the settings, in the real game.
class SaveBackupPanelRun : public SaveBackupRun {
protected:
    // Closes the offline panel a start may show, then opens the saved games.
    static constexpr const char* kOpenPanel =
        "seconds 2\ntap-ui OfflineManager.DisableOfflineManager\nseconds 1\n"
        "tap-ui UIGameManager.OpenSettings\nseconds 1\n"
        "tap-ui UISettingManager.OpenSavedGames\nseconds 1\n";

    BoardRun Run(const std::string& name, const std::string& script, const std::string& save,
                 const std::string& utc = kStart) {
        return RunBoard(_Dir, name, script, save, {"--utc", utc, "--tutorial", "past"});
    }
    static std::map<std::string, nlohmann::json> BoardKeys(const nlohmann::json& prefs) {
        std::map<std::string, nlohmann::json> keys;
        for (const auto& [key, value] : prefs.items()) {
            if (key.rfind("ItemStatic-", 0) == 0 || key.rfind("ItemMoving-", 0) == 0 ||
                key == "PlayerLevel" || key == "PlayerLevelUnlocked") {
                keys[key] = value;
            }
        }
        return keys;
    }
    static int ImportCopies(const nlohmann::json& dump) {
        int found = 0;
        for (const auto& file : dump["backups"]["files"]) {
            found += file["kind"] == "import" && file.value("good", false) ? 1 : 0;
        }
        return found;
    }
};

// Two cars of level 2 in the first hour's copies, merged into one of level 3 in the next
// hour; the older copy is restored from the panel, then the game it replaced.
TEST_F(SaveBackupPanelRun, ACopyRestoredFromSettingsStartsTheGameOnItAndCanBeUndone) {
    const std::string script = std::string(
                                   "set-pref int ItemStatic-0-0 2\n"
                                   "set-pref int ItemStatic-1-0 2\n"
                                   "seconds 2\n"
                                   "tap-ui OfflineManager.DisableOfflineManager\n"
                                   "seconds 1\n"
                                   "drag-cell 0 0 1 0\n"
                                   "seconds 1\n"
                                   "tap-ui UnlockManager.DisableHud\n"
                                   "clock +3600\n"
                                   "seconds 2\n") +
                               kOpenPanel + "dump " + (_Dir / "listed.json") +
                               "\n"
                               "tap-ui UISaveBackups.ChooseCopy-1\n"
                               "seconds 0.5\n"
                               "dump " +
                               (_Dir / "asked.json") +
                               "\n"
                               "tap-ui UISaveBackups.Confirm\n"
                               "seconds 6\n";
    BoardRun run = Run("restore", script, Save());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json listed =
        nlohmann::json::parse(ScratchFolder::Read(_Dir / "listed.json"), nullptr, false);
    const nlohmann::json asked =
        nlohmann::json::parse(ScratchFolder::Read(_Dir / "asked.json"), nullptr, false);
    ASSERT_EQ(listed["backups"]["panel"]["rows"].size(), 2u) << listed["backups"].dump();
    EXPECT_EQ(listed["prefs"].value("ItemStatic-1-0", 0), 3) << "merged before the panel opened";
    EXPECT_EQ(asked["backups"]["panel"]["asking"], "restore");
    EXPECT_NE(asked["backups"]["panel"]["question"].get<std::string>().find("01/01/2026 00:00"),
              std::string::npos);

    // The game runs again on the older copy: two cars of level 2, on the board and stored.
    EXPECT_EQ(run.dump["prefs"].value("ItemStatic-0-0", 0), 2);
    EXPECT_EQ(run.dump["prefs"].value("ItemStatic-1-0", 0), 2);
    EXPECT_FALSE(run.dump["backups"]["panel"]["open"].get<bool>());
    int level2 = 0;
    for (const auto& cell : BoardCells(run.dump)) {
        level2 += cell.value("level", -1) == 2 ? 1 : 0;
    }
    EXPECT_EQ(level2, 2) << BoardCells(run.dump).dump();
    EXPECT_EQ(ImportCopies(run.dump), 1) << "the replaced game is kept";
    // The chosen game does not pay the hour since it was kept as time away.
    EXPECT_EQ(run.dump["prefs"].value("PlayerTimeOnline", std::string()).substr(0, 13),
              run.dump.value("utc", std::string()).substr(0, 13));

    // Undo: the copy kept before the restore is the newest row.
    BoardRun undo = Run("undo",
                        std::string(kOpenPanel) +
                            "tap-ui UISaveBackups.ChooseCopy-0\nseconds 0.5\n"
                            "tap-ui UISaveBackups.Confirm\nseconds 6\n",
                        Save(), run.dump.value("utc", std::string(kStart)));
    ASSERT_EQ(undo.exitCode, 0) << undo.errors;
    EXPECT_EQ(undo.dump["prefs"].value("ItemStatic-1-0", 0), 3);
    EXPECT_EQ(undo.dump["prefs"].value("ItemStatic-0-0", -1), -1);
}

// A game exported to the clipboard from one save and imported into another from the
// clipboard: the other save holds the same game; a changed checksum is refused.
TEST_F(SaveBackupPanelRun, AGameCarriedThroughTheClipboardIsTheSameAndABrokenOneIsRefused) {
    PlayAnHour();
    BoardRun exported = Run(
        "export", std::string(kOpenPanel) + "tap-ui UISaveBackups.ExportClipboard\nseconds 0.5\n",
        Save(), "01/01/2026 01:00:30");
    ASSERT_EQ(exported.exitCode, 0) << exported.errors;
    const std::string text = exported.dump["backups"].value("clipboard", std::string());
    ASSERT_NE(text.find("lapyard-save"), std::string::npos) << exported.dump["backups"].dump();
    const std::string good = _Dir.Write("clip.json", text);
    std::string broken = text;
    const std::size_t at = broken.find("fnv1a64:") + 8;
    broken[at] = broken[at] == 'a' ? 'b' : 'a';
    const std::string changed = _Dir.Write("changed.json", broken);

    const std::string other = _Dir / "other.db";
    ASSERT_EQ(Run("fresh", "set-pref int ItemStatic-0-0 1\nseconds 1\n", other).exitCode, 0);
    BoardRun refused = Run("refused",
                           "clipboard " + changed + "\n" + kOpenPanel +
                               "tap-ui UISaveBackups.ImportClipboard\nseconds 0.5\n",
                           other);
    ASSERT_EQ(refused.exitCode, 0) << refused.errors;
    const nlohmann::json& panel = refused.dump["backups"]["panel"];
    EXPECT_EQ(panel["asking"], "none");
    EXPECT_NE(panel["message"].get<std::string>().find("changed or damaged"), std::string::npos)
        << panel.dump();
    EXPECT_EQ(refused.dump["prefs"].value("ItemStatic-0-0", 0), 1) << "the save is unchanged";
    EXPECT_EQ(ImportCopies(refused.dump), 0);

    BoardRun imported = Run("import",
                            "clipboard " + good + "\n" + kOpenPanel +
                                "tap-ui UISaveBackups.ImportClipboard\nseconds 0.5\n"
                                "dump " +
                                (_Dir / "summary.json") +
                                "\n"
                                "tap-ui UISaveBackups.Confirm\nseconds 6\n",
                            other);
    ASSERT_EQ(imported.exitCode, 0) << imported.errors;
    const nlohmann::json summary =
        nlohmann::json::parse(ScratchFolder::Read(_Dir / "summary.json"), nullptr, false);
    EXPECT_EQ(summary["backups"]["panel"]["asking"], "import");
    EXPECT_NE(summary["backups"]["panel"]["summary"].get<std::string>().find("Level 1"),
              std::string::npos);
    EXPECT_EQ(BoardKeys(imported.dump["prefs"]), BoardKeys(exported.dump["prefs"]));
    EXPECT_EQ(imported.dump["prefs"].value("PlayerDiamonds", -1),
              exported.dump["prefs"].value("PlayerDiamonds", -1));
    EXPECT_EQ(ImportCopies(imported.dump), 1) << "the game it replaced is kept";
}
