// The saved games panel: the kept copies listed newest first with their date, best car and
// coins; a restore or an import asked before anything happens; every broken text refused
// with its reason and nothing of the save changed; export and import through a file and
// the clipboard; and every state of the panel readable in each of the six languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../platform/TempDir.h"
#include "SettingsFixture.h"
#include "app/SaveBackups.h"
#include "app/SaveBackupsReload.h"
#include "app/SaveExport.h"
#include "app/SaveExportRules.h"
#include "app/UISaveBackups.h"
#include "art/GamePictures.h"
#include "base/TextureLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIText.h"
#include "platform/FolderDocumentPicker.h"
#include "platform/headless/ScriptedClipboard.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"
#include "services/AppInfo.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary so that a comparison with the clipboard text is byte for byte. A
// file that cannot be opened gives an empty string rather than an error.
std::string ScratchText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The type is set along with the number because a value is judged by its type first:
// SettingsTest::StoredInt, for one, gives its fallback when the type is not Int.
PreferenceValue Int(int v) {
    PreferenceValue p;
    p.type = PreferenceValue::Type::Int;
    p.intValue = v;
    return p;
}
PreferenceValue Text(const std::string& v) {
    PreferenceValue p;
    p.type = PreferenceValue::Type::String;
    p.stringValue = v;
    return p;
}

// Level 4 with two cars running, as SaveExportTest's game.
PreferenceSnapshot Game(int bestCar = 6, const std::string& coins = "1234.5") {
    // Two cars are parked, and the one in cell 0-0 also runs: its moving entry repeats the parked
    // level 5, and the running total of 1 agrees with it. Tests that alter one of these entries
    // break that agreement on purpose. The best car and the coins are parameters because they are
    // what a row and a summary show; a best car of 3 is accepted even though a car of level 6 is
    // parked.
    return {{"PlayerLevel", Int(4)},
            {"PlayerLevelUnlocked", Int(bestCar)},
            {"PlayerCoins", Text(coins)},
            {"PlayerCoinsUnit", Int(0)},
            {"ItemStatic-0-0", Int(5)},
            {"ItemStatic-1-1", Int(6)},
            {"ItemMoving-0-0", Int(5)},
            {"PlayerTotalItemMoving", Int(1)},
            {"PlayerTimeOnline", Text("03/07/2024 18:05:09")}};
}

// Copies held in memory; taking a new one is refused, so only the copies a test puts in
// are listed.
class MemoryBackupStore : public IBackupStore {
public:
    // The list and the contents are held apart, so a test can drop the contents of a copy while
    // List still names it.
    std::vector<BackupFile> files;
    std::map<std::string, PreferenceSnapshot> values;

    // The running number in the name keeps two copies of one kind and moment apart. Copies are
    // listed in the order they are added, so tests add the oldest first and the panel has to turn
    // the order round itself.
    void Add(const std::string& kind, const DateTime& moment, PreferenceSnapshot game) {
        const std::string name = "save.db.backup-" + kind + "-" + std::to_string(files.size());
        files.push_back({name, kind, moment});
        values[name] = std::move(game);
    }
    std::vector<BackupFile> List() const override { return files; }
    bool Take(const std::string&, const DateTime&, const Check&, std::string& problem) override {
        problem = "no copies in this test";
        return false;
    }
    // Looks only in the contents, not in the list. On an unknown name the out value is left as it
    // was and the reason goes into problem.
    bool Read(const std::string& name, PreferenceSnapshot& out,
              std::string& problem) const override {
        auto it = values.find(name);
        if (it == values.end()) {
            problem = "no such copy";
            return false;
        }
        out = it->second;
        return true;
    }
    void Remove(const std::string& name) override { values.erase(name); }
};

// Adds a keeper of copies to the settings scene and gives it a store, a clipboard and a document
// folder that the test controls. Tests then work the panel by pressing its named buttons and read
// its state from Dump and from the widgets on screen.
class SaveBackupsPanelTest : public SettingsTest {
protected:
    SaveBackupsPanelTest() : documents(folder.Path().string()) {
        // The base constructor has already started the engine on an empty save, so the game is put
        // into the store here and PlayerData loads once more to take it up. Best car 7 and 900
        // coins differ from the copies the tests add, which shows whether the save or a copy is
        // being looked at.
        SaveExport::Replace(store, Game(7, "900"));
        PlayerData::Load();
        GameObject& keeperObject = engine->CreateObject("SaveBackups");
        keeper = keeperObject.AddComponent<SaveBackups>();
        // The three doubles are set before the next frame runs, so that frame already works with
        // them.
        keeper->_Store = &copies;
        keeper->_Clipboard = &clipboard;
        keeper->_Documents = &documents;
        Frame();
    }

    UISaveBackups& Panel() { return *UISaveBackups::Instance(); }
    nlohmann::json Shown() { return Panel().Dump(); }
    // Reaches the panel the way a player does, through the button in the settings, with a frame
    // after each step before the next one looks at the result. A failed ASSERT here ends only this
    // helper; the calling test goes on.
    void Open() {
        Settings().EnableHud();
        Frame();
        ASSERT_EQ(Press("UISettingManager.OpenSavedGames"), PressResult::Pressed);
        Frame();
        ASSERT_TRUE(Panel().IsShown());
    }
    // One press and one frame, so a check that follows sees the panel after it has taken the
    // press. A button that is hidden or missing fails the test with its name.
    void Tap(const std::string& name) {
        EXPECT_EQ(Press(name), PressResult::Pressed) << name;
        Frame();
    }
    // A refusal is the reason followed by the sentence that the game is unchanged. Both are looked
    // up at the time of the call, in the language then in use.
    std::string Refusal(const std::string& reason) const {
        return reason + " " + ApplicationLanguage::Text_description_game_unchanged;
    }
    bool Reloading() { return SaveBackupsReload::Running(*engine); }

    // Declared before documents, which is built from its path; members are constructed in the
    // order of declaration.
    TempDir folder;
    MemoryBackupStore copies;
    ScriptedClipboard clipboard;
    FolderDocumentPicker documents;
    SaveBackups* keeper = nullptr;
    // Nine hours and a little before the fixture's clock, which starts at 18:05:09 the same day,
    // so copies made at this moment or a few hours later lie in the past.
    const DateTime morning = DateTime::FromFields(2024, 3, 7, 9, 0, 0);
};

// Four copies go in and two rows come out. The two at 09:00 share a moment and become one row, the
// one at 10:00 breaks the rules of the board and is left out, and the one at 11:00 comes first.
TEST_F(SaveBackupsPanelTest, ListsTheGoodCopiesNewestFirstWithDateBestCarAndCoins) {
    copies.Add("daily", morning, Game(3, "10"));
    copies.Add("hourly", morning, Game(3, "10"));  // the same moment: one row
    PreferenceSnapshot unsound = Game(5, "20");
    unsound["ItemStatic-3-4"] = Int(2);  // a car on a cell level 4 has not opened
    copies.Add("hourly", morning.AddSeconds(3600), unsound);
    copies.Add("hourly", morning.AddSeconds(7200), Game(6, "1234.5"));
    Open();

    const nlohmann::json rows = Shown()["rows"];
    ASSERT_EQ(rows.size(), 2u) << rows.dump();
    // 09:00 plus 7200 seconds is 11:00. The date is written month first, and the coins lose their
    // fraction: 1234.5 is shown as 1234.
    EXPECT_EQ(rows[0]["text"], "03/07/2024 11:00:00 · car 6 · 1234");
    EXPECT_EQ(rows[1]["text"], "03/07/2024 09:00:00 · car 3 · 10");
    // Row names count from 0, so two copies give ChooseCopy-0 and ChooseCopy-1.
    EXPECT_NE(Widget("UISaveBackups.ChooseCopy-1"), nullptr);
    EXPECT_EQ(Widget("UISaveBackups.ChooseCopy-2"), nullptr) << "rows beyond the copies hide";
    EXPECT_EQ(Widget("SaveBackups.Empty")->text, "");
}

TEST_F(SaveBackupsPanelTest, WithoutCopiesThePanelSaysSo) {
    Open();
    EXPECT_TRUE(Shown()["rows"].empty());
    EXPECT_EQ(Widget("SaveBackups.Empty")->text, ApplicationLanguage::Text_description_no_backups);
    // With no copy even the first row is absent, so there is nothing to press.
    EXPECT_EQ(Widget("UISaveBackups.ChooseCopy-0"), nullptr);
}

TEST_F(SaveBackupsPanelTest, ACopyIsRestoredOnlyAfterTheQuestionIsAnsweredYes) {
    copies.Add("hourly", morning, Game(3, "10"));
    Open();
    // Taken before the question is asked, so that the answer no can be compared with it.
    const PreferenceSnapshot before = store.Snapshot();
    Tap("UISaveBackups.ChooseCopy-0");
    nlohmann::json shown = Shown();
    EXPECT_EQ(shown["asking"], "restore");
    // The question names the moment of the copy, which is how a player tells one copy from another
    // before saying yes.
    EXPECT_NE(shown["question"].get<std::string>().find("03/07/2024 09:00:00"), std::string::npos);
    // The summary describes the copy, not the running game: best car 3 and 10 coins, where the
    // save holds 7 and 900.
    EXPECT_EQ(shown["summary"], "Level 4 · best car 3 · coins 10");
    EXPECT_EQ(Widget("UISaveBackups.ChooseCopy-0"), nullptr)
        << "the list hides behind the question";

    Tap("UISaveBackups.Cancel");
    EXPECT_EQ(Shown()["asking"], "none");
    EXPECT_EQ(store.Snapshot().size(), before.size());
    // The copy would have brought best car 3; 7 shows that opening the question and cancelling it
    // wrote nothing of the copy into the save.
    EXPECT_EQ(store.Peek("PlayerLevelUnlocked")->intValue, 7);
    EXPECT_FALSE(Reloading());

    // Cancel put the question away, so the copy has to be chosen again before there is anything to
    // confirm.
    Tap("UISaveBackups.ChooseCopy-0");
    Tap("UISaveBackups.Confirm");
    EXPECT_TRUE(Reloading()) << "yes starts the game again on the copy";
    EXPECT_FALSE(Panel().IsShown());
    // The panel must also be given up as the open dialog; a hidden panel still held by the
    // application manager would count as open.
    EXPECT_EQ(ApplicationManager::Instance()->OpenDialog(), nullptr);
}

TEST_F(SaveBackupsPanelTest, ACopyThatWentBadSinceTheListWasDrawnIsRefused) {
    copies.Add("hourly", morning, Game(3, "10"));
    Open();
    // Only the contents go. The store still lists the copy and the row is still on screen, so the
    // press reaches a copy that can no longer be read.
    copies.values.clear();
    Tap("UISaveBackups.ChooseCopy-0");
    EXPECT_EQ(Shown()["asking"], "none");
    EXPECT_EQ(Shown()["message"], Refusal(ApplicationLanguage::Text_description_copy_unusable));
    // The store goes on naming the copy, so an empty list shows that the panel leaves out a copy
    // it cannot read instead of trusting the names.
    EXPECT_TRUE(Shown()["rows"].empty()) << "the list is drawn again without it";
}

// Each broken text on the clipboard: refused with its own reason, and nothing changes.
TEST_F(SaveBackupsPanelTest, EveryBrokenImportIsRefusedWithItsReasonAndChangesNothing) {
    const std::string good = SaveExport::Write(Game(), AppInfo::Version);
    // Replaces the first place where the text occurs. If it does not occur, the expectation fails,
    // so a change in how saves are written cannot leave a case testing the unbroken text.
    auto changed = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    std::string checksum = good;
    // The prefix is 8 characters long, so adding 8 lands on the first digit of the checksum.
    const std::size_t digit = checksum.find("fnv1a64:") + 8;
    // A 0 becomes 1 and anything else becomes 0, so the character is different whatever the
    // checksum was.
    checksum[digit] = checksum[digit] == '0' ? '1' : '0';
    PreferenceSnapshot outOfRange = Game();
    // Still written by SaveExport::Write below, so the checksum is right and only the check of the
    // values can refuse it.
    outOfRange["PlayerLevel"] = Int(100000);
    PreferenceSnapshot running = Game();
    // The car parked in cell 1-1 is 6, so a running car of 5 there has no matching twin.
    running["ItemMoving-1-1"] = Int(5);  // not the car parked in its cell
    struct Case {
        const char* name;
        std::string text;
        const std::string& says;
    };
    // The first cases break the text itself, the last three are well written but hold values no
    // game may have. For the value changed by hand, only PlayerLevel is 4 in this game, so it
    // becomes 5; that could be an honest level, and it is the checksum that gives the change away.
    // The oversized text is one byte past the limit.
    const std::vector<Case> cases = {
        {"nothing on the clipboard", "", ApplicationLanguage::Text_description_import_missing},
        {"cut short", good.substr(0, good.size() / 3),
         ApplicationLanguage::Text_description_import_not_save},
        {"larger than 1 MB", std::string(SaveExport::MaxBytes + 1, ' '),
         ApplicationLanguage::Text_description_import_not_save},
        {"another game's text", changed("lapyard-save", "other-save"),
         ApplicationLanguage::Text_description_import_not_save},
        {"another version", changed("\"version\": 1", "\"version\": 2"),
         ApplicationLanguage::Text_description_import_version},
        {"checksum changed by one character", checksum,
         ApplicationLanguage::Text_description_import_checksum},
        {"a value changed by hand", changed("\"int\": 4", "\"int\": 5"),
         ApplicationLanguage::Text_description_import_checksum},
        {"a level out of range", SaveExport::Write(outOfRange, AppInfo::Version),
         ApplicationLanguage::Text_description_import_values},
        {"a running car whose twin differs", SaveExport::Write(running, AppInfo::Version),
         ApplicationLanguage::Text_description_import_values},
        {"no progress", SaveExport::Write({{"IsSoundOn", Int(1)}}, AppInfo::Version),
         ApplicationLanguage::Text_description_import_empty},
    };
    // The panel is opened once and the cases follow one another on it, so a refusal must leave it
    // open and ready for the next import.
    Open();
    const PreferenceSnapshot before = store.Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clipboard.SetText(c.text);
        Tap("UISaveBackups.ImportClipboard");
        const nlohmann::json shown = Shown();
        EXPECT_EQ(shown["asking"], "none");
        EXPECT_EQ(shown["message"], Refusal(c.says));
        EXPECT_FALSE(Reloading());
        const PreferenceSnapshot after = store.Snapshot();
        // Equal counts together with each old key being found again mean that no key was added or
        // lost; the numbers and texts are then compared one by one.
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [key, value] : before) {
            ASSERT_EQ(after.count(key), 1u) << key;
            EXPECT_EQ(after.at(key).intValue, value.intValue) << key;
            EXPECT_EQ(after.at(key).stringValue, value.stringValue) << key;
        }
    }
}

TEST_F(SaveBackupsPanelTest, AnExportReadsBackThroughTheClipboardAndThroughTheFile) {
    Open();
    Tap("UISaveBackups.ExportClipboard");
    EXPECT_EQ(Shown()["message"], ApplicationLanguage::Text_description_save_copied);
    PreferenceSnapshot read;
    std::string error;
    // Read with the rules the running game uses, so the export must pass the same checks as an
    // import by a player.
    ASSERT_TRUE(SaveExport::Read(clipboard.text(), SaveBackups::GameRules(), read, error)) << error;
    EXPECT_EQ(read.size(), store.Snapshot().size());
    Tap("UISaveBackups.ImportClipboard");
    EXPECT_EQ(Shown()["asking"], "import");
    // The text on the clipboard came from the save the fixture put in place, hence best car 7 and
    // 900 coins.
    EXPECT_EQ(Shown()["summary"], "Level 4 · best car 7 · coins 900");
    // The question hides the list, so it is answered before the file buttons are used.
    Tap("UISaveBackups.Cancel");

    Tap("UISaveBackups.ImportFile");
    // A missing file is refused with the same words as an empty clipboard.
    EXPECT_EQ(Shown()["message"], Refusal(ApplicationLanguage::Text_description_import_missing))
        << "nothing exported to a file yet";
    Tap("UISaveBackups.ExportFile");
    const std::string file = documents.PathOf(UISaveBackups::FileName);
    ASSERT_TRUE(fs::exists(file));
    // No temporary file may stay behind next to the finished export.
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    EXPECT_NE(Shown()["message"].get<std::string>().find(UISaveBackups::FileName),
              std::string::npos);
    // The clipboard still holds the first export, so equal bytes also mean that writing the same
    // save twice gives the same text.
    EXPECT_EQ(ScratchText(file), clipboard.text()) << "one text, whichever way it goes";
    Tap("UISaveBackups.ImportFile");
    EXPECT_EQ(Shown()["asking"], "import");
}

// Drawn off screen at phone size in every language: every text of the list, the
// question and a refusal has its glyphs and fits its box.
class SaveBackupsPanelPictures : public SaveBackupsPanelTest {
protected:
    // Fonts and pictures are loaded once for the whole suite and shared. This runs before the
    // first fixture is constructed, which matters because the constructor below already uses both.
    static void SetUpTestSuite() {
        fonts = std::make_unique<FontLibrary>();
        pictures = std::make_unique<TextureLibrary>();
        GamePictures::RegisterAll(*pictures);
    }
    static void TearDownTestSuite() {
        pictures.reset();
        fonts.reset();
    }
    // Sets up drawing without a window on top of the running scene. The renderer is built first
    // because the render system refers to it, and the event system is given a measurer backed by
    // the real fonts, so that the glyph and overflow checks speak of what is really drawn.
    SaveBackupsPanelPictures() : measure(*fonts) {
        renderer = SdlRenderer::CreateOffscreen(*pictures, fonts.get(), 540, 960);
        render = std::make_unique<RenderSystem>(*engine, *renderer, *pictures);
        submitter = render->AddSubmitter([this](DrawList& list) { events->AppendDrawItems(list); });
        engine->AddSystem(*render);
        events->SetTextMeasurer(EventSystem::MeasureWith(measure));
    }
    // Runs before the base destructor, which stops the engine and frees the event system. The
    // submitter's function uses that event system and the engine knows the render system, so both
    // ties are cut first. The render system then goes before the renderer it refers to.
    ~SaveBackupsPanelPictures() override {
        render->RemoveSubmitter(submitter);
        engine->RemoveSystem(*render);
        render.reset();
        renderer.reset();
    }
    // Lets the state run for 12 frames (0.2 s at 60 a second), then checks each text and button on
    // screen and saves a picture under the shot's name in the temporary folder.
    void ExpectReadable(const std::string& shot) {
        Run(0.2);
        int texts = 0;
        for (const WidgetInfo& w : events->Snapshot()) {
            if (w.kind != "text" && w.kind != "button") {
                continue;
            }
            // Empty texts are checked but not counted, so the minimum of three below fails a panel
            // that came up blank, which would otherwise pass for having nothing wrong.
            texts += w.text.empty() ? 0 : 1;
            EXPECT_EQ(w.missingGlyphs, 0) << shot << " " << w.name << ": " << w.text;
            EXPECT_FALSE(w.overflows) << shot << " " << w.name << ": " << w.text;
        }
        EXPECT_GE(texts, 3) << shot;
        EXPECT_TRUE(render->Screenshot((fs::temp_directory_path() / (shot + ".png")).string()));
    }

    static inline std::unique_ptr<FontLibrary> fonts;
    static inline std::unique_ptr<TextureLibrary> pictures;
    TextRasterizer measure;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<RenderSystem> render;
    int submitter = 0;
};

TEST_F(SaveBackupsPanelPictures, EveryStateReadsWellInEveryLanguage) {
    // Fills the list to its last row. The copies lie an hour apart because those of the same
    // moment would be merged into one row, and the large amount of coins makes each row long.
    for (int i = 0; i < UISaveBackups::MaxRows; ++i) {
        copies.Add("hourly", morning.AddSeconds(3600.0 * i), Game(6, "123456789.5"));
    }
    for (const CultureInfo& culture : ApplicationLanguage::GetSupportLanguage()) {
        SCOPED_TRACE(culture.Name);
        ASSERT_TRUE(ApplicationLanguage::ChangeLanguage(culture.Name));
        // Shows the settings again after the change of language, so that the texts are checked in
        // the new one from the first picture on.
        Settings().EnableHud();
        ExpectReadable("settings-saved-games-" + culture.Name);
        Tap("UISettingManager.OpenSavedGames");
        ExpectReadable("saved-games-" + culture.Name);
        // Readable as JSON but not a save, so the import is refused and the panel shows its
        // message.
        clipboard.SetText("{}");
        Tap("UISaveBackups.ImportClipboard");
        ExpectReadable("saved-games-refused-" + culture.Name);
        // The list must still be usable after a refusal; the press goes to a copy while the
        // message is showing.
        Tap("UISaveBackups.ChooseCopy-0");
        ExpectReadable("saved-games-question-" + culture.Name);
        Tap("UISaveBackups.Cancel");
        Tap("UISaveBackups.ExportFile");
        ExpectReadable("saved-games-exported-" + culture.Name);
        // Put away so that the next language starts from the settings again, where the button that
        // opens the panel is.
        Panel().DisableHud();
    }
}

}  // namespace
