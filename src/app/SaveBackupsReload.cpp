/*
 * Swaps the save while no board is loaded. Begin creates an object that outlives scene changes and
 * carries the chosen values; its Start loads the empty scene, and Update waits until that scene is
 * active before it calls Replace, loads the first scene and destroys the object. The first scene
 * is loaded whether or not the replace worked.
 */
#include "app/SaveBackupsReload.h"

#include <utility>

#include "app/ApplicationLanguage.h"
#include "app/LoadingScenes.h"
#include "app/SaveBackups.h"
#include "app/SaveExportRules.h"
#include "app/SaveNotice.h"
#include "app/SceneEnums.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Helper.h"
#include "foundation/PlayerData.h"
#include "platform/IClock.h"

namespace {
constexpr const char* kPrefix = "[Save Backups] ";

std::string EmptyScene() {
    return SceneEnums::GetSceneString(SceneEnums::SceneID::SceneEmpty);
}
}  // namespace

void SaveBackupsReload::Begin(Engine& engine, PreferenceSnapshot values) {
    if (Running(engine)) {
        return;
    }
    GameObject& object = engine.CreateObject("SaveBackupsReload");
    engine.DontDestroyOnLoad(object);
    object.AddComponent<SaveBackupsReload>()->_Values = std::move(values);
}

bool SaveBackupsReload::Running(Engine& engine) {
    return engine.FindObjectOfType<SaveBackupsReload>(true) != nullptr;
}

void SaveBackupsReload::Start() {
    engine().scenes().LoadScene(EmptyScene());
}

void SaveBackupsReload::Update() {
    // The board is gone once the empty scene is the one loaded.
    if (_Left || engine().scenes().GetActiveScene().name != EmptyScene()) {
        return;
    }
    // Set before the work, so another Update before the object is gone cannot replace the save
    // twice.
    _Left = true;
    Replace();
    engine().scenes().LoadScene(LoadingScenes::kFirstScene);
    engine().Destroy(gameObject());
}

void SaveBackupsReload::Replace() {
    SaveBackups* keeper = SaveBackups::Find(engine());
    std::string error;
    // Without a keeper the store is null, and ReplaceSave then replaces without keeping a copy.
    const bool replaced =
        SaveBackups::ReplaceSave(keeper ? keeper->_Store : nullptr, engine().prefs(), _Values,
                                 engine().clock().UtcNow(), SaveBackups::GameRules(), error);
    if (!replaced) {
        Log::Warning(std::string(kPrefix) + error);
        // The detailed error goes to the log only; the player gets the translated text.
        SaveNotice::Create(engine(), ApplicationLanguage::Text_description_replace_failed);
        return;
    }
    Log::Info(std::string(kPrefix) + "The save was replaced; the game starts again on it.");
    // The progress in memory still belongs to the old save, so it is read again before anything is
    // written from it; otherwise old values could reach the new save.
    PlayerData::Load();
    // The player was here until now: the chosen game is no time away, and must not pay
    // offline profit for the hours since it was kept.
    PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
    engine().Guarded([] { PlayerData::SaveLastTimeOnline(); });
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        app->LoadLevelParameter();
    }
    SaveNotice::Create(engine(), ApplicationLanguage::Text_description_save_replaced);
}
