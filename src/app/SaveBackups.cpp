/*
 * Takes, checks, rotates and brings back copies of the save. Start reads the newest hourly and
 * daily moments from the store; Update then compares them with the UTC clock through TakeDue,
 * which ends in TakeAndRotate. Recovery and restore both read a copy through Fault before
 * SaveExport::Replace touches the preferences, and of the two only restore keeps the current save
 * first. The store has to list its files oldest first, since the newest-copy search, the rotation
 * and Start all lean on that order.
 */
#include "app/SaveBackups.h"

#include <vector>

#include "app/SaveExport.h"
#include "app/SaveExportRules.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "foundation/GameData.h"
#include "platform/IClock.h"
#include "platform/IPreferenceStore.h"

namespace {

constexpr const char* kPrefix = "[Save Backups] ";

int KeepOf(const std::string& kind) {
    if (kind == SaveBackups::Hourly) {
        return SaveBackups::KeepHourly;
    }
    if (kind == SaveBackups::Daily) {
        return SaveBackups::KeepDaily;
    }
    // Any other kind, such as BeforeReplace, keeps one copy, so a new one pushes out the one
    // before it.
    return 1;
}

IBackupStore::Check CheckWith(const SaveExportRules& rules) {
    // The rules are captured by reference, so the returned check must not outlive them. An empty
    // answer means the values are good.
    return [&rules](const PreferenceSnapshot& values) {
        if (!SaveExportRules::HoldsGame(values)) {
            return std::string("it holds no game");
        }
        return rules.Check(values);
    };
}

// Whether a copy is good, and why not.
std::string Fault(const IBackupStore& store, const SaveExportRules& rules, const std::string& name,
                  PreferenceSnapshot& values) {
    std::string problem;
    if (!store.Read(name, values, problem)) {
        return problem;
    }
    return CheckWith(rules)(values);
}

}  // namespace

void SaveBackups::Create(Engine& engine, IBackupStore* store, IClipboard* clipboard,
                         IDocumentPicker* documents) {
    GameObject& object = engine.CreateObject("SaveBackups");
    engine.DontDestroyOnLoad(object);
    auto* keeper = object.AddComponent<SaveBackups>();
    keeper->_Store = store;
    keeper->_Clipboard = clipboard;
    keeper->_Documents = documents;
}

SaveBackups* SaveBackups::Find(Engine& engine) {
    return engine.FindObjectOfType<SaveBackups>(true);
}

SaveExportRules SaveBackups::GameRules() {
    const GameData& data = GameData::Assets();
    return SaveExportRules(data.levelData, data.itemNodeGroupData);
}

std::string SaveBackups::ReadCopy(const IBackupStore& store, const SaveExportRules& rules,
                                  const std::string& name, PreferenceSnapshot& values) {
    return Fault(store, rules, name, values);
}

bool SaveBackups::NewestGood(const IBackupStore& store, const SaveExportRules& rules,
                             BackupFile& file, PreferenceSnapshot& values) {
    const std::vector<BackupFile> files = store.List();
    // Walks from the back, where the newest file is. A bad copy is logged and passed over, so an
    // older good one can still be used; file and values are written only on success.
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        PreferenceSnapshot candidate;
        const std::string fault = Fault(store, rules, it->name, candidate);
        if (fault.empty()) {
            file = *it;
            values = std::move(candidate);
            return true;
        }
        Log::Warning(std::string(kPrefix) + "The copy " + it->name + " cannot be used: " + fault +
                     ".");
    }
    return false;
}

std::string SaveBackups::RecoverAtStart(IBackupStore* store, IPreferenceStore& prefs,
                                        const SaveExportRules& rules, bool damaged,
                                        std::string* moment) {
    if (!store) {
        return "";
    }
    // A save can open without an error and still hold no game, so emptiness is tested apart from
    // the damaged flag.
    const bool empty = !SaveExportRules::HoldsGame(prefs.Snapshot());
    if (!damaged && !empty) {
        return "";
    }
    BackupFile file;
    PreferenceSnapshot values;
    if (!NewestGood(*store, rules, file, values)) {
        // An empty save with no good copy is also what a first start looks like, so only a damaged
        // one is worth a warning.
        if (damaged) {
            Log::Warning(std::string(kPrefix) + "No good copy of the save; a new game starts.");
        }
        return "";
    }
    try {
        SaveExport::Replace(prefs, values);
    } catch (const PreferenceStoreError&) {
        Log::Error(std::string(kPrefix) + "Could not bring back the copy " + file.name + ".");
        return "";
    }
    Log::Warning(std::string(kPrefix) + (damaged ? "The save was damaged" : "The save was empty") +
                 "; the game goes on from the copy " + file.name + ".");
    std::string notice = RestoredNotice;
    // The 3 is the length of the {0} placeholder, which RestoredNotice must contain for find to
    // give a valid position.
    notice.replace(notice.find("{0}"), 3, file.moment.ToText());
    if (moment) {
        *moment = file.moment.ToText();
    }
    return notice;
}

bool SaveBackups::TakeAndRotate(IBackupStore& store, const std::string& kind, const DateTime& now,
                                const SaveExportRules& rules) {
    std::string problem;
    // Old copies go only after the new one was taken and passed its check, so a failed copy never
    // costs an existing one.
    if (!store.Take(kind, now, CheckWith(rules), problem)) {
        return false;
    }
    std::vector<BackupFile> same;
    for (BackupFile& file : store.List()) {
        if (file.kind == kind) {
            same.push_back(std::move(file));
        }
    }
    const int keep = KeepOf(kind);
    // Removes from the front, the oldest. With keep 3 and four copies, i = 0 gives 3 < 4 and
    // removes the first; i = 1 gives 4 < 4 and stops. With three copies or fewer nothing goes.
    for (int i = 0; i + keep < static_cast<int>(same.size()); ++i) {
        store.Remove(same[static_cast<std::size_t>(i)].name);
    }
    return true;
}

bool SaveBackups::ReplaceSave(IBackupStore* store, IPreferenceStore& prefs,
                              const PreferenceSnapshot& values, const DateTime& now,
                              const SaveExportRules& rules, std::string& error) {
    // With no store, or a current save that holds no game, the copy is skipped and the replace
    // goes ahead.
    if (store && SaveExportRules::HoldsGame(prefs.Snapshot()) &&
        !TakeAndRotate(*store, BeforeReplace, now, rules)) {
        // Without the copy the player could not go back: the save stays as it is.
        error = "The current game could not be kept as a copy, so it was not replaced.";
        return false;
    }
    try {
        SaveExport::Replace(prefs, values);
    } catch (const PreferenceStoreError&) {
        error = "The game could not be stored; the current game is unchanged.";
        return false;
    }
    return true;
}

bool SaveBackups::Restore(IBackupStore* store, IPreferenceStore& prefs, const std::string& name,
                          const DateTime& now, const SaveExportRules& rules, std::string& error) {
    if (!store) {
        error = "This game keeps no copies.";
        return false;
    }
    PreferenceSnapshot values;
    // The values are in memory before ReplaceSave runs. That matters when the chosen copy is the
    // BeforeReplace one, because keeping the current save rotates that very file out.
    const std::string fault = Fault(*store, rules, name, values);
    if (!fault.empty()) {
        error = "The copy cannot be used: " + fault + ".";
        return false;
    }
    return ReplaceSave(store, prefs, values, now, rules, error);
}

nlohmann::json SaveBackups::Dump(const IBackupStore* store, const SaveExportRules& rules) {
    nlohmann::json files = nlohmann::json::array();
    if (store) {
        for (const BackupFile& file : store->List()) {
            PreferenceSnapshot values;
            // Each copy is read and checked in full here, so the cost grows with the number of
            // copies.
            const std::string fault = Fault(*store, rules, file.name, values);
            nlohmann::json row = {{"name", file.name},
                                  {"kind", file.kind},
                                  {"moment", file.moment.ToText()},
                                  {"good", fault.empty()}};
            if (!fault.empty()) {
                row["problem"] = fault;
            }
            files.push_back(std::move(row));
        }
    }
    return {{"kept", store != nullptr}, {"files", std::move(files)}};
}

void SaveBackups::Start() {
    if (!_Store) {
        return;
    }
    // Later files overwrite earlier ones, so the last of each kind in the oldest-first list leaves
    // its moment behind. Quick restarts therefore take no extra copy.
    for (const BackupFile& file : _Store->List()) {
        if (file.kind == Hourly) {
            _NewestHourly = file.moment;
            _HasHourly = true;
        } else if (file.kind == Daily) {
            _NewestDaily = file.moment;
            _HasDaily = true;
        }
    }
    // Opens the gate in Update. Taking copies before the list was read would treat both kinds as
    // missing.
    _Known = true;
}

void SaveBackups::Update() {
    if (_Store && _Known) {
        TakeDue(engine().clock().UtcNow());
    }
}

void SaveBackups::TakeDue(const DateTime& now) {
    // A clock moved back counts as due too, so a copy follows the clock the game now uses.
    auto due = [&now](bool has, const DateTime& newest, double period) {
        // With an hourly copy from 10:00, the age at 10:59:59 is 3599 and nothing is due; at
        // 11:00:00 it is 3600 and a copy is taken; at 09:59:00 it is -60, which is due as well.
        // Without a copy the age means nothing and has decides alone.
        const double age = now.SecondsSince(newest);
        return !has || age >= period || age < 0.0;
    };
    const bool hourly = due(_HasHourly, _NewestHourly, HourSeconds);
    const bool daily = due(_HasDaily, _NewestDaily, DaySeconds);
    if (!hourly && !daily) {
        return;
    }
    // The moments are left as they were, so the copy is still due on later frames and is taken
    // once a game exists. The test comes after the due check, which spares a snapshot on the
    // frames where nothing is due.
    if (!SaveExportRules::HoldsGame(engine().prefs().Snapshot())) {
        return;  // nothing worth keeping yet
    }
    const SaveExportRules rules = GameRules();
    // A copy that fails is tried again in an hour, not every frame.
    if (hourly) {
        TakeAndRotate(*_Store, Hourly, now, rules);
        _NewestHourly = now;
        _HasHourly = true;
    }
    // Tested apart from the hourly copy, so both kinds can be taken in the same frame from the
    // same moment.
    if (daily) {
        TakeAndRotate(*_Store, Daily, now, rules);
        _NewestDaily = now;
        _HasDaily = true;
    }
}
