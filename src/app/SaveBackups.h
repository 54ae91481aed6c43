// SaveBackups: keeps good copies of the save beside it and brings one back when the save
// is lost. The newest three hourly copies and the newest three daily ones rotate on the
// game's UTC clock (a copy is taken when the newest of its kind is an hour, or a day, old,
// so quick restarts add none); the copy taken before the save is replaced (an import, a
// restore) is kept on its own, outside the rotation.
//
// At the start of a session a save that could not be read, or one that opens but holds no
// game while a good copy exists (a file cut to nothing), is replaced by the newest good
// copy, and the player is told from when it is. With no good copy the game starts fresh.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "platform/IBackupStore.h"

class Engine;
class IClipboard;
class IDocumentPicker;
class IPreferenceStore;
class SaveExportRules;

class SaveBackups : public Component {
public:
    static constexpr int KeepHourly = 3;
    static constexpr int KeepDaily = 3;
    static constexpr double HourSeconds = 3600.0;
    static constexpr double DaySeconds = 86400.0;
    static constexpr const char* Hourly = "hourly";
    static constexpr const char* Daily = "daily";
    static constexpr const char* BeforeReplace = "import";
    // {0}: the moment of the copy the game goes on from.
    static constexpr const char* RestoredNotice =
        "Your saved game could not be read. It was kept aside and the game goes on from its "
        "copy of {0}.";

    IBackupStore* _Store = nullptr;  // null: the save is in memory and has no copies
    // Where the settings panel exports to and imports from (null: not on this device).
    IClipboard* _Clipboard = nullptr;
    IDocumentPicker* _Documents = nullptr;

    // Creates the keeper for this session (it survives scene changes).
    static void Create(Engine& engine, IBackupStore* store, IClipboard* clipboard = nullptr,
                       IDocumentPicker* documents = nullptr);
    // The keeper of the running session, if any.
    static SaveBackups* Find(Engine& engine);
    // The rules of the loaded designer tables.
    static SaveExportRules GameRules();

    // Session start, before the progress is read. `damaged`: the save was unreadable and a
    // new one was started. Returns the notice to show ("" when nothing was restored), and
    // in `moment` (when given) the moment of the copy the game goes on from.
    static std::string RecoverAtStart(IBackupStore* store, IPreferenceStore& prefs,
                                      const SaveExportRules& rules, bool damaged,
                                      std::string* moment = nullptr);
    // The newest copy that reads back and holds a sound game.
    static bool NewestGood(const IBackupStore& store, const SaveExportRules& rules,
                           BackupFile& file, PreferenceSnapshot& values);
    // Reads a copy and checks that it holds a sound game: "" when it does, else why not.
    static std::string ReadCopy(const IBackupStore& store, const SaveExportRules& rules,
                                const std::string& name, PreferenceSnapshot& values);
    // A copy of this kind now; the oldest of the kind beyond its count go.
    static bool TakeAndRotate(IBackupStore& store, const std::string& kind, const DateTime& now,
                              const SaveExportRules& rules);
    // Replaces the save with these values, after keeping the current save as the
    // BeforeReplace copy (when it holds a game). False with a message when nothing changed.
    static bool ReplaceSave(IBackupStore* store, IPreferenceStore& prefs,
                            const PreferenceSnapshot& values, const DateTime& now,
                            const SaveExportRules& rules, std::string& error);
    // Replaces the save with the named copy (ReplaceSave), after checking the copy.
    static bool Restore(IBackupStore* store, IPreferenceStore& prefs, const std::string& name,
                        const DateTime& now, const SaveExportRules& rules, std::string& error);

    // The dump's "backups": whether copies are kept, and every copy with its moment and
    // whether it is good.
    static nlohmann::json Dump(const IBackupStore* store, const SaveExportRules& rules);

protected:
    void Start() override;
    void Update() override;

private:
    void TakeDue(const DateTime& now);

    bool _Known = false;
    DateTime _NewestHourly;
    DateTime _NewestDaily;
    bool _HasHourly = false;
    bool _HasDaily = false;
};
