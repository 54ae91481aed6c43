/*
 * Runs the dialog that restores a backup copy and exports or imports the save as a file or
 * clipboard text. Restore and import meet in Ask, which parks the values already read in
 * _PendingValues and swaps the list for a yes or no question; the dialog hands them on to
 * SaveBackupsReload only in Confirm. Exports end in Tell, failed restores and imports in Refuse.
 * The question and the message are kept as functions, not strings, so that RefreshLanguage can
 * write them again after a change of language.
 */
#include "app/UISaveBackups.h"

#include <algorithm>
#include <utility>

#include "app/ApplicationLanguage.h"
#include "app/SaveBackups.h"
#include "app/SaveBackupsReload.h"
#include "app/SaveExport.h"
#include "app/SaveExportRules.h"
#include "app/SoundManagerExtension.h"
#include "art/ArtPanels.h"
#include "base/Log.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "foundation/NumberText.h"
#include "foundation/TextFormat.h"
#include "meta/BoardCover.h"
#include "platform/IClipboard.h"
#include "platform/IDocumentPicker.h"
#include "services/AppInfo.h"

namespace {
constexpr const char* kPrefix = "[Save Backups] ";
const Color kInk = Color::FromHex(0x22313F);
constexpr Vec2 kPanelSize{960, 1560};
constexpr Vec2 kRowSize{820, 96};
// Centre of row 0. With the step below, row 1 lies at 432 and row 2 at 324; rows are 96 high, so
// 12 units stay free between two of them.
constexpr float kFirstRowY = 540.0f;
constexpr float kRowStep = 108.0f;

GameObject& AddButton(Engine& engine, Transform& parent, const std::string& name,
                      const std::string& picture, Vec2 size, Vec2 position,
                      std::function<void()> press) {
    GameObject& button = engine.CreateObject(name, &parent);
    button.AddComponent<UIRect>()->SetFixed({0.5f, 0.5f}, size, position);
    auto* image = button.AddComponent<UIImage>();
    NineSlice slice;
    // Pictures with a known slice are drawn as nine-slices, which keeps their corners in shape at
    // any button size; the others, such as an icon, are used as a plain texture.
    if (ArtPanels::SliceOf(picture, slice)) {
        image->SetSliced(picture, slice);
    } else {
        image->texture = picture;
    }
    button.AddComponent<UIButton>()->AddListener(std::move(press));
    return button;
}

UIText& AddLabel(Engine& engine, Transform& parent, const std::string& name, Vec2 size,
                 Vec2 position, int fontSize, Color color, TextAnchor alignment) {
    UIText& text = PanelWidgets::AddText(engine, parent, name, {0.5f, 0.5f}, size, fontSize, color);
    // AddText takes an anchor and a size but no offset, so the rectangle is set a second time to
    // move the label to its position.
    text.GetComponent<UIRect>()->SetFixed({0.5f, 0.5f}, size, position);
    text.alignment = alignment;
    return text;
}

// The button's label, on one line that shrinks to fill the button with a margin.
UIText& AddButtonLabel(Engine& engine, GameObject& button, const std::string& name, Vec2 size,
                       int fontSize) {
    // The margin is 20 at each side and 10 above and below: a row button of 820 by 96 gets a label
    // of 780 by 76.
    UIText& label = PanelWidgets::AddText(engine, button.transform(), name, {0.5f, 0.5f},
                                          {size.x - 40.0f, size.y - 20.0f}, fontSize);
    label.wrap = false;
    return label;
}

void Show(const Ref<GameObject>& object, bool shown) {
    // An unset or vanished object is passed over, so callers need not check their references
    // first.
    if (GameObject* o = object.get()) {
        o->SetActive(shown);
    }
}
}  // namespace

void UISaveBackups::Start() {
    // The callback holds a bare `this`, so it must not outlive the component; OnSingletonDestroy
    // stops it.
    _Language.Listen([this] { RefreshLanguage(); });
}

void UISaveBackups::OnSingletonDestroy() {
    // Destroyed while open, the dialog has had no DisableHud call to sign it off, and the manager
    // would keep a reference to a dead object.
    if (_IsOpen) {
        if (ApplicationManager* app = ApplicationManager::Instance()) {
            app->UnSetDialog(*this);
        }
    }
    _Language.Stop();
}

void UISaveBackups::EnableHud() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->SetDialog(*this);
    }
    _IsOpen = true;
    // Each opening starts on the list: a question or message left from the last time is dropped
    // before anything is drawn.
    _Pending = Pending::None;
    _PendingValues.clear();
    _Status = nullptr;
    Show(_TransformHub, true);
    BoardCover::Cover();
    // The rows come first, because RefreshLanguage writes one text for each entry of _Shown and
    // decides from it whether the "no backups" line is needed.
    RefreshRows();
    RefreshLanguage();
}

void UISaveBackups::DisableHud() {
    // Confirm and Close both come here. The check keeps a call on a closed dialog from uncovering
    // the board or signing off a second time.
    if (!_IsOpen) {
        return;
    }
    // Cleared before the calls below, so that a DisableHud reached again through them returns at
    // once.
    _IsOpen = false;
    _Pending = Pending::None;
    _PendingValues.clear();
    Show(_TransformHub, false);
    BoardCover::Uncover();
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->UnSetDialog(*this);
    }
}

bool UISaveBackups::IsShown() const {
    // Asks the hierarchy and not _IsOpen, so the answer is also false while a parent of the dialog
    // is inactive.
    GameObject* hub = _TransformHub.get();
    return hub && hub->activeInHierarchy();
}

void UISaveBackups::ChooseCopy(int row) {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    SaveBackups* keeper = SaveBackups::Find(engine());
    // `row` is the index of the button, which is also the index into _Shown. A press on a row that
    // no longer has an entry ends here, as does one without a backup store.
    if (row < 0 || row >= static_cast<int>(_Shown.size()) || !keeper || !keeper->_Store) {
        return;
    }
    const BackupFile file = _Shown[static_cast<std::size_t>(row)];
    PreferenceSnapshot values;
    // Read again: the file may have changed since the list was drawn.
    const std::string fault =
        SaveBackups::ReadCopy(*keeper->_Store, SaveBackups::GameRules(), file.name, values);
    if (!fault.empty()) {
        Log::Warning(std::string(kPrefix) + "The copy " + file.name + " cannot be used: " + fault +
                     ".");
        Refuse(ApplicationLanguage::Text_description_copy_unusable);
        RefreshRows();
        return;
    }
    // The question is put into words again on each refresh, long after this call has returned, so
    // it captures the finished text of the moment by value.
    const std::string moment = file.moment.ToText();
    Ask(Pending::Restore, std::move(values), [moment] {
        return TextFormat::Format(ApplicationLanguage::Text_description_restore_question, {moment});
    });
}

std::string UISaveBackups::ExportText() const {
    // Taken from the preferences as they are now, not from a backup copy. Preferences that hold no
    // game give an empty string, which both exports treat as a failure.
    const PreferenceSnapshot values = engine().prefs().Snapshot();
    return SaveExportRules::HoldsGame(values) ? SaveExport::Write(values, AppInfo::Version) : "";
}

void UISaveBackups::ExportFile() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    SaveBackups* keeper = SaveBackups::Find(engine());
    const std::string text = ExportText();
    std::string where;
    // The tests run from left to right, so Write is reached only with a text to write and a picker
    // to write it with. An empty export therefore never touches a file written earlier.
    if (text.empty() || !keeper || !keeper->_Documents ||
        keeper->_Documents->Write(FileName, text, where) != IDocumentPicker::Result::Done) {
        Tell([] { return ApplicationLanguage::Text_description_export_failed; });
        return;
    }
    Log::Info(std::string(kPrefix) + "Exported the save to " + where + ".");
    Tell([] {
        return TextFormat::Format(ApplicationLanguage::Text_description_save_exported, {FileName});
    });
}

void UISaveBackups::ExportClipboard() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    SaveBackups* keeper = SaveBackups::Find(engine());
    const std::string text = ExportText();
    // Nothing to export, no clipboard and a failed SetText all give the player the same message.
    if (text.empty() || !keeper || !keeper->_Clipboard || !keeper->_Clipboard->SetText(text)) {
        Tell([] { return ApplicationLanguage::Text_description_export_failed; });
        return;
    }
    Tell([] { return ApplicationLanguage::Text_description_save_copied; });
}

void UISaveBackups::ImportFile() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    SaveBackups* keeper = SaveBackups::Find(engine());
    std::string text;
    // Without a keeper or a picker the result counts as Missing, so the code below has a single
    // set of outcomes to handle.
    const IDocumentPicker::Result result =
        keeper && keeper->_Documents
            ? keeper->_Documents->Read(FileName, SaveExport::MaxBytes, text)
            : IDocumentPicker::Result::Missing;
    // A file above SaveExport::MaxBytes is refused as not being a save. Each other failure is told
    // as nothing found to import.
    if (result == IDocumentPicker::Result::TooLarge) {
        Refuse(RefusalOf(ImportFault::NotASave));
        return;
    }
    if (result != IDocumentPicker::Result::Done) {
        Refuse(ApplicationLanguage::Text_description_import_missing);
        return;
    }
    ImportText(text);
}

void UISaveBackups::ImportClipboard() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    SaveBackups* keeper = SaveBackups::Find(engine());
    std::string text;
    if (!keeper || !keeper->_Clipboard || !keeper->_Clipboard->GetText(text)) {
        Refuse(ApplicationLanguage::Text_description_import_missing);
        return;
    }
    ImportText(text);
}

void UISaveBackups::ImportText(const std::string& text) {
    PreferenceSnapshot values;
    std::string error;
    ImportFault fault = ImportFault::None;
    // Both imports pass through this check before the player is asked anything. `error` goes to
    // the log only; `fault` selects the translated text the player sees.
    if (!SaveExport::Read(text, SaveBackups::GameRules(), values, error, fault)) {
        Log::Warning(std::string(kPrefix) + "Import refused: " + error);
        Refuse(RefusalOf(fault));
        return;
    }
    Ask(Pending::Import, std::move(values),
        [] { return ApplicationLanguage::Text_description_import_question; });
}

void UISaveBackups::Confirm() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    if (_Pending == Pending::None) {
        return;
    }
    // Taken out before DisableHud, which clears _PendingValues and would leave nothing to load.
    // The explicit clear is needed because a moved-from object is not guaranteed to be empty.
    PreferenceSnapshot values = std::move(_PendingValues);
    _PendingValues.clear();
    _Pending = Pending::None;
    DisableHud();
    // Begun last, when the dialog is closed and no longer registered with the ApplicationManager.
    SaveBackupsReload::Begin(engine(), std::move(values));
}

void UISaveBackups::Cancel() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    _Pending = Pending::None;
    _PendingValues.clear();
    // No text has changed, so it is enough to swap the question for the list again; this spares
    // the reading of the copies that RefreshLanguage does.
    RefreshConfirm();
}

void UISaveBackups::Close() {
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::TapOnButton);
    DisableHud();
}

void UISaveBackups::Ask(Pending kind, PreferenceSnapshot values,
                        std::function<std::string()> question) {
    // A new question replaces any earlier one. The old message goes as well, otherwise it would be
    // back under the list after a Cancel.
    _Pending = kind;
    _PendingValues = std::move(values);
    _Question = std::move(question);
    _Status = nullptr;
    RefreshLanguage();
}

void UISaveBackups::Refuse(const std::string& message) {
    // Every refusal leaves the save as it was; the player is told so.
    _Pending = Pending::None;
    // With the values gone and the state at None, a later Confirm finds nothing to load.
    _PendingValues.clear();
    const std::string said = message;
    // The texts of the refusals are the language's own at the time; the question of the
    // current save's state is added in the language shown.
    Tell([said] { return said + " " + ApplicationLanguage::Text_description_game_unchanged; });
}

void UISaveBackups::Tell(std::function<std::string()> message) {
    // Leaves _Pending alone. The message label belongs to the list side of the dialog, so it can
    // be seen only while no question is open.
    _Status = std::move(message);
    RefreshLanguage();
}

std::string UISaveBackups::RefusalOf(ImportFault fault) {
    // There is no default label, so a compiler that warns about unhandled enum values will point
    // here when a fault is added. NotASave and None share the general text at the end.
    switch (fault) {
        case ImportFault::Version:
            return ApplicationLanguage::Text_description_import_version;
        case ImportFault::Checksum:
            return ApplicationLanguage::Text_description_import_checksum;
        case ImportFault::BadValue:
            return ApplicationLanguage::Text_description_import_values;
        case ImportFault::NoProgress:
            return ApplicationLanguage::Text_description_import_empty;
        case ImportFault::NotASave:
        case ImportFault::None:
            break;
    }
    return ApplicationLanguage::Text_description_import_not_save;
}

std::string UISaveBackups::CoinsText(double coins, int unit) const {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        return app->AppendFromUnit(coins, unit, true);
    }
    // Without the ApplicationManager the unit cannot be put into words, so the bare number is
    // shown and `unit` is ignored.
    return NumberText::General(coins);
}

void UISaveBackups::RefreshRows() {
    _Shown.clear();
    SaveBackups* keeper = SaveBackups::Find(engine());
    if (keeper && keeper->_Store) {
        const SaveExportRules rules = SaveBackups::GameRules();
        std::vector<BackupFile> files = keeper->_Store->List();
        // Walks the list from its end, so the files List puts last get the top rows. Only accepted
        // copies count towards MaxRows; duplicates and unreadable files use up no row.
        for (auto it = files.rbegin(); it != files.rend() && _Shown.size() < MaxRows; ++it) {
            // The hourly and the daily copy of one moment hold the same game: one row.
            const bool seen =
                std::any_of(_Shown.begin(), _Shown.end(),
                            [&it](const BackupFile& shown) { return shown.moment == it->moment; });
            PreferenceSnapshot values;
            // Files with the moments 10, 11, 11 give two rows: 11 from the last file, then 10.
            // Since _Shown holds only copies that could be read, an unreadable copy does not hide
            // a good one of the same moment.
            if (!seen && SaveBackups::ReadCopy(*keeper->_Store, rules, it->name, values).empty()) {
                _Shown.push_back(*it);
            }
        }
    }
    // The buttons are made once in Build and only switched here: with three entries in _Shown,
    // rows 0 to 2 are shown and the rest hidden.
    for (int i = 0; i < MaxRows; ++i) {
        Show(_Rows[static_cast<std::size_t>(i)], i < static_cast<int>(_Shown.size()));
    }
}

void UISaveBackups::RefreshConfirm() {
    const bool asking = _Pending != Pending::None;
    // The list and the question fill the same panel, so exactly one of them is shown at a time.
    Show(_TransformContent, !asking);
    Show(_TransformConfirm, asking);
    if (!asking) {
        return;
    }
    const SaveSummary summary = SaveExport::Summarise(_PendingValues);
    // Calling an empty std::function throws, hence the test; _Status gets the same one in
    // RefreshLanguage.
    PanelWidgets::SetText(_TextQuestion, _Question ? _Question() : "");
    PanelWidgets::SetText(
        _TextSummary,
        TextFormat::Format(ApplicationLanguage::Text_description_save_summary,
                           {std::to_string(summary.level), std::to_string(summary.bestCar),
                            CoinsText(summary.coins, summary.coinUnit)}));
}

void UISaveBackups::RefreshLanguage() {
    PanelWidgets::SetText(_LabelTitle, ApplicationLanguage::Text_label_saved_games);
    // This label lies over the place of the upper rows, so its text must be empty as soon as there
    // is one row.
    PanelWidgets::SetText(_LabelEmpty, _Shown.empty()
                                           ? ApplicationLanguage::Text_description_no_backups
                                           : std::string());
    PanelWidgets::SetText(_LabelExport, ApplicationLanguage::Text_label_export_save);
    PanelWidgets::SetText(_LabelImport, ApplicationLanguage::Text_label_import_save);
    // Relies on the order of `ways` in Build: 0 and 2 are the file buttons of export and import, 1
    // and 3 the clipboard buttons.
    for (std::size_t i = 0; i < _LabelWays.size(); ++i) {
        PanelWidgets::SetText(_LabelWays[i], i % 2 == 0
                                                 ? ApplicationLanguage::Text_label_file
                                                 : ApplicationLanguage::Text_label_clipboard);
    }
    PanelWidgets::SetText(_LabelYes, ApplicationLanguage::Text_label_yes);
    PanelWidgets::SetText(_LabelNo, ApplicationLanguage::Text_label_no);
    PanelWidgets::SetText(_TextStatus, _Status ? _Status() : std::string());

    // _Shown keeps the file entries but not their contents, so every refresh reads each listed
    // copy again to get the car and coins for its row.
    SaveBackups* keeper = SaveBackups::Find(engine());
    for (std::size_t i = 0; i < _Shown.size(); ++i) {
        PreferenceSnapshot values;
        if (keeper && keeper->_Store) {
            SaveBackups::ReadCopy(*keeper->_Store, SaveBackups::GameRules(), _Shown[i].name,
                                  values);
        }
        const SaveSummary summary = SaveExport::Summarise(values);
        PanelWidgets::SetText(
            _RowTexts[i],
            TextFormat::Format(ApplicationLanguage::Text_description_backup_row,
                               {_Shown[i].moment.ToText(), std::to_string(summary.bestCar),
                                CoinsText(summary.coins, summary.coinUnit)}));
    }
    // Ends with the question, so Ask has only to set its state and call this function to bring the
    // question up in the current language.
    RefreshConfirm();
}

nlohmann::json UISaveBackups::Dump() const {
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = 0; i < _Shown.size(); ++i) {
        const UIText* text = _RowTexts[i].get();
        rows.push_back({{"name", _Shown[i].name}, {"text", text ? text->text : std::string()}});
    }
    const char* pending = _Pending == Pending::Restore  ? "restore"
                          : _Pending == Pending::Import ? "import"
                                                        : "none";
    // After an answer the question and summary labels keep their last text, because RefreshConfirm
    // returns before writing them. They are therefore reported only while something is pending.
    const UIText* question = _TextQuestion.get();
    const UIText* summary = _TextSummary.get();
    const UIText* status = _TextStatus.get();
    return {{"open", IsShown()},
            {"rows", std::move(rows)},
            {"asking", pending},
            {"question", _Pending != Pending::None && question ? question->text : ""},
            {"summary", _Pending != Pending::None && summary ? summary->text : ""},
            {"message", status ? status->text : ""}};
}

// The component sits on the root and not on the frame's hud, which is the part EnableHud and
// DisableHud switch. The button callbacks hold `view` as a bare pointer; the buttons all hang
// below the object that carries it.
UISaveBackups* UISaveBackups::Build(GameObject& canvas) {
    Engine& engine = canvas.engine();
    GameObject& root = engine.CreateObject("UISaveBackups", &canvas.transform());
    root.AddComponent<UIRect>()->SetStretch();
    auto* view = root.AddComponent<UISaveBackups>();

    PanelWidgets::Frame frame =
        PanelWidgets::AddFrame(engine, root.transform(), "SaveBackups", kPanelSize);
    Transform& p = frame.panel.transform();
    view->_TransformHub = &frame.hud;

    view->_LabelTitle =
        &PanelWidgets::AddText(engine, p, "SaveBackups.Title", {0.5f, 1.0f}, {640, 120}, 68, kInk);
    view->_LabelTitle->GetComponent<UIRect>()->SetFixed({0.5f, 1.0f}, {640, 120}, {0, -110});
    GameObject& close = AddButton(engine, p, "UISaveBackups.Close", "icon-close", {110, 110}, {},
                                  [view] { view->Close(); });
    // AddButton anchors to the centre of its parent, so the button is placed again, 80 units in
    // from the top right corner.
    close.GetComponent<UIRect>()->SetFixed({1.0f, 1.0f}, {110, 110}, {-80, -80});

    // The list and the export and import buttons.
    GameObject& content = engine.CreateObject("SaveBackups.Content", &p);
    content.AddComponent<UIRect>()->SetStretch();
    view->_TransformContent = &content;
    Transform& c = content.transform();
    view->_LabelEmpty = &AddLabel(engine, c, "SaveBackups.Empty", {820, 200}, {0, 380}, 48, kInk,
                                  TextAnchor::MiddleCenter);
    for (int i = 0; i < MaxRows; ++i) {
        GameObject& row =
            AddButton(engine, c, "UISaveBackups.ChooseCopy-" + std::to_string(i), "button-blue",
                      kRowSize, {0, kFirstRowY - kRowStep * i}, [view, i] { view->ChooseCopy(i); });
        view->_Rows[static_cast<std::size_t>(i)] = &row;
        view->_RowTexts[static_cast<std::size_t>(i)] =
            &AddButtonLabel(engine, row, "SaveBackups.Row-" + std::to_string(i), kRowSize, 40);
        // Rows stay hidden until RefreshRows has a copy for them.
        row.SetActive(false);
    }

    struct Way {
        const char* name;
        const char* picture;
        float x;
        float y;
        void (UISaveBackups::*press)();
    };
    // Each way has its label on a line of its own above its two buttons, so that long
    // words (German, Russian) neither wrap nor squeeze the buttons' texts.
    constexpr float kExportY = -280.0f;
    constexpr float kImportY = -440.0f;
    constexpr float kLabelAbove = 75.0f;
    // Buttons 400 wide centred at -207 and 207 reach from -407 to -7 and from 7 to 407: a gap of
    // 14, and 814 in all, just inside the 820 of the labels.
    constexpr float kWayX = 207.0f;
    view->_LabelExport = &AddLabel(engine, c, "SaveBackups.ExportLabel", {820, 60},
                                   {0, kExportY + kLabelAbove}, 46, kInk, TextAnchor::MiddleLeft);
    view->_LabelImport = &AddLabel(engine, c, "SaveBackups.ImportLabel", {820, 60},
                                   {0, kImportY + kLabelAbove}, 46, kInk, TextAnchor::MiddleLeft);
    // The order matters beyond the layout: the index here is the index into _LabelWays, from which
    // RefreshLanguage chooses the file or clipboard text.
    const Way ways[] = {
        {"UISaveBackups.ExportFile", "button-green", -kWayX, kExportY, &UISaveBackups::ExportFile},
        {"UISaveBackups.ExportClipboard", "button-green", kWayX, kExportY,
         &UISaveBackups::ExportClipboard},
        {"UISaveBackups.ImportFile", "button-orange", -kWayX, kImportY, &UISaveBackups::ImportFile},
        {"UISaveBackups.ImportClipboard", "button-orange", kWayX, kImportY,
         &UISaveBackups::ImportClipboard},
    };
    constexpr Vec2 kWaySize{400, 100};
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        // Copied out of the array, since `ways` is gone by the time the button is pressed.
        auto press = ways[i].press;
        GameObject& button = AddButton(engine, c, ways[i].name, ways[i].picture, kWaySize,
                                       {ways[i].x, ways[i].y}, [view, press] { (view->*press)(); });
        view->_LabelWays[i] =
            &AddButtonLabel(engine, button, std::string(ways[i].name) + ".Label", kWaySize, 44);
    }
    view->_TextStatus = &AddLabel(engine, c, "SaveBackups.Message", {820, 160}, {0, -610}, 44, kInk,
                                  TextAnchor::MiddleCenter);

    // The question before a restore or an import.
    GameObject& confirm = engine.CreateObject("SaveBackups.Confirm", &p);
    confirm.AddComponent<UIRect>()->SetStretch();
    view->_TransformConfirm = &confirm;
    Transform& q = confirm.transform();
    view->_TextQuestion = &AddLabel(engine, q, "SaveBackups.Question", {820, 360}, {0, 250}, 54,
                                    kInk, TextAnchor::MiddleCenter);
    view->_TextSummary = &AddLabel(engine, q, "SaveBackups.Summary", {820, 200}, {0, -20}, 50,
                                   PanelWidgets::AmountColour(), TextAnchor::MiddleCenter);
    constexpr Vec2 kAnswerSize{330, 140};
    GameObject& yes = AddButton(engine, q, "UISaveBackups.Confirm", "button-green", kAnswerSize,
                                {-190, -300}, [view] { view->Confirm(); });
    view->_LabelYes = &AddButtonLabel(engine, yes, "SaveBackups.Yes", kAnswerSize, 56);
    GameObject& no = AddButton(engine, q, "UISaveBackups.Cancel", "button-red", kAnswerSize,
                               {190, -300}, [view] { view->Cancel(); });
    view->_LabelNo = &AddButtonLabel(engine, no, "SaveBackups.No", kAnswerSize, 56);
    // Matches the state with nothing pending; later RefreshConfirm does the switching.
    confirm.SetActive(false);

    frame.hud.SetActive(false);
    return view;
}
