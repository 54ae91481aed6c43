// UISaveBackups: the saved games panel, opened from the settings panel. It lists the
// copies kept beside the save (date, best car, coins; newest first) and restores a chosen
// one, and it exports the save to a file or the clipboard and imports one back from
// either. Restoring and importing first show what the game would go on from (level, best
// car, coins) and ask; yes starts the game again on it (SaveBackupsReload), no changes
// nothing. A text that is not a sound saved game is refused with the reason, and nothing
// of the current save changes.
//
// It is a dialog of its own: opening it closes the settings panel, as the language picker
// does.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/IDialog.h"
#include "app/LanguageListener.h"
#include "engine/Object.h"
#include "foundation/Singleton.h"
#include "platform/IBackupStore.h"

class GameObject;
class UIText;
enum class ImportFault;

class UISaveBackups : public Singleton<UISaveBackups>, public IDialog {
public:
    // Three hourly, three daily and the one before the last replace.
    static constexpr int MaxRows = 7;
    // The file export writes and import reads, in the folder of the save.
    static constexpr const char* FileName = "lapyard-save.json";

    enum class Pending { None, Restore, Import };

    Ref<GameObject> _TransformHub;
    Ref<GameObject> _TransformContent;  // the list and the buttons
    Ref<GameObject> _TransformConfirm;  // the question that replaces them
    Ref<UIText> _LabelTitle;
    Ref<UIText> _LabelEmpty;
    std::array<Ref<GameObject>, MaxRows> _Rows;
    std::array<Ref<UIText>, MaxRows> _RowTexts;
    Ref<UIText> _LabelExport;
    Ref<UIText> _LabelImport;
    std::array<Ref<UIText>, 4> _LabelWays;  // file, clipboard, file, clipboard
    Ref<UIText> _TextStatus;
    Ref<UIText> _TextQuestion;
    Ref<UIText> _TextSummary;
    Ref<UIText> _LabelYes;
    Ref<UIText> _LabelNo;

    void EnableHud() override;
    void DisableHud() override;
    bool IsShown() const;

    // Buttons.
    void ChooseCopy(int row);
    void ExportFile();
    void ExportClipboard();
    void ImportFile();
    void ImportClipboard();
    void Confirm();
    void Cancel();
    void Close();

    void RefreshLanguage();

    // The player's message for a refused text.
    static std::string RefusalOf(ImportFault fault);
    // The dump's view of the panel: open, the rows, the question and the last message.
    nlohmann::json Dump() const;

    // Builds the hidden panel under `canvas` and returns its view.
    static UISaveBackups* Build(GameObject& canvas);

protected:
    void Start() override;
    void OnSingletonDestroy() override;

private:
    void RefreshRows();
    void RefreshConfirm();
    void Ask(Pending kind, PreferenceSnapshot values, std::function<std::string()> question);
    void ImportText(const std::string& text);
    void Refuse(const std::string& message);
    void Tell(std::function<std::string()> message);
    std::string ExportText() const;
    std::string CoinsText(double coins, int unit) const;

    LanguageListener _Language;
    bool _IsOpen = false;
    std::vector<BackupFile> _Shown;  // newest first, as the rows show them
    Pending _Pending = Pending::None;
    PreferenceSnapshot _PendingValues;
    std::function<std::string()> _Question;  // in the language shown
    std::function<std::string()> _Status;
};
