/*
 * Runs a save export or import from the command line and turns the outcome into an exit code. Run
 * settles which save is meant, locks it, opens the store and hands over to Export or Import.
 * Export goes from the store's snapshot to a file; Import goes from a file through the rules to a
 * replaced save. Each refusal passes through Refuse, which prints the reason to stderr and
 * supplies exit code 1.
 */
#include "app/SaveExportCommand.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/ApplicationLanguage.h"
#include "app/SaveBackups.h"
#include "app/SaveExport.h"
#include "app/SaveExportRules.h"
#include "app/host/LaunchOptions.h"
#include "foundation/GameData.h"
#include "platform/PreferencePaths.h"
#include "platform/SaveFileLock.h"
#include "platform/SystemClock.h"
#include "platform/sqlite/SqliteBackupStore.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "services/AppInfo.h"

namespace {

int Refuse(const std::string& message) {
    std::fprintf(stderr, "lapyard: %s\n", message.c_str());
    return 1;
}

int Export(IPreferenceStore& store, const std::string& path) {
    const PreferenceSnapshot values = store.Snapshot();
    if (!SaveExportRules::HoldsGame(values)) {
        return Refuse("the save holds no game to export.");
    }
    std::string error;
    if (!SaveExport::WriteFile(path, SaveExport::Write(values, AppInfo::Version), error)) {
        return Refuse(error);
    }
    std::printf("Exported the save to %s.\n", path.c_str());
    return 0;
}

int Import(IPreferenceStore& store, const std::string& savePath, const LaunchOptions& options) {
    std::string error;
    GameData tables;
    if (!GameData::Load(ApplicationLanguage::DefaultDataDir(), tables, error)) {
        return Refuse(error);
    }
    // Keeps references to the tables, so `tables` must stay alive as long as `rules` is in use.
    const SaveExportRules rules(tables.levelData, tables.itemNodeGroupData);
    std::string text;
    PreferenceSnapshot values;
    // Parsing runs only if reading succeeded, and either failure returns before the store is
    // touched, which is what lets the message promise an unchanged save.
    if (!SaveExport::ReadFile(options.importPath, text, error) ||
        !SaveExport::Read(text, rules, values, error)) {
        return Refuse(error + " The save is unchanged.");
    }
    SqliteBackupStore backups(savePath);
    // A moment given in the options wins over the system clock, so a run can be repeated with the
    // same time.
    const DateTime now = options.utc.value_or(SystemClock().UtcNow());
    if (!SaveBackups::ReplaceSave(&backups, store, values, now, rules, error)) {
        return Refuse(error);
    }
    const SaveSummary summary = SaveExport::Summarise(values);
    std::printf("Imported %s: level %d, best car %d, coins %.3f at unit %d.\n",
                options.importPath.c_str(), summary.level, summary.bestCar, summary.coins,
                summary.coinUnit);
    return 0;
}

}  // namespace

bool SaveExportCommand::Wanted(const LaunchOptions& options) {
    return !options.exportPath.empty() || !options.importPath.empty();
}

int SaveExportCommand::Run(const LaunchOptions& options) {
    if (!options.exportPath.empty() && !options.importPath.empty()) {
        return Refuse("--export and --import cannot be used together.");
    }
    const std::string savePath =
        options.savePath.empty() ? PreferencePaths::DefaultSavePath() : options.savePath;
    // Taken before the store is opened and declared before it, so the lock object is destroyed
    // last and covers the whole transfer.
    const std::unique_ptr<SaveFileLock> lock = SaveFileLock::TryLock(savePath);
    if (!lock) {
        return Refuse("the save " + savePath +
                      " is in use by another copy of the game; close it and try again.");
    }
    std::string notice;
    const std::unique_ptr<SqlitePreferenceStore> store =
        SqlitePreferenceStore::Open(savePath, notice);
    if (!store) {
        return Refuse(notice);
    }
    if (!options.exportPath.empty()) {
        return Export(*store, options.exportPath);
    }
    return Import(*store, savePath, options);
}
