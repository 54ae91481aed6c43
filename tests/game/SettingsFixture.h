// Shared set-up of the settings, language picker and rate panel tests: the merge scene's
// services without the board (application object, event bus, sound, reward flights), the
// settings panels built as the scene builds them, a scripted finger, links recorded
// instead of opened and a scripted rating prompt. The device speaks English unless a test
// says otherwise; frames are 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "../platform/LogCapture.h"
#include "app/ApplicationLanguage.h"
#include "app/ConfigFileMgr.h"
#include "app/FxTemplates.h"
#include "app/GameActionManager.h"
#include "app/SettingManager.h"
#include "app/SettingsScene.h"
#include "app/SoundManager.h"
#include "app/SoundRegister.h"
#include "app/UILanguageManager.h"
#include "app/UISettingManager.h"
#include "art/SoundLibrary.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UIRect.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameData.h"
#include "foundation/LanguageEnums.h"
#include "foundation/PlayerData.h"
#include "foundation/PoolManager.h"
#include "foundation/PoolRegister.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingUrlOpener.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/headless/ScriptedRatingService.h"
#include "platform/memory/MemoryPreferenceStore.h"
#include "services/AppInfo.h"
#include "services/RateScript.h"

// The services are members and the engine only points to them, so they live on while the engine is
// stopped and started again. Tests act through Press, let time pass with Frame or Run, and look at
// the result with Widget or StoredInt.
class SettingsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static inline const char* kStorePage = "https://play.google.com/store/apps/details?id=x";
    static inline const char* kServiceMail = "ratings@example.org";

    // Members are built in the order they are declared, not in the order written here: the store
    // and the opener must come before the rating service, and the input before the input system,
    // since each is handed to the one after it.
    SettingsTest()
        : clock(DateTime::FromFields(2024, 3, 7, 18, 5, 9)),
          random(7),
          rating(store, &urls, {kStorePage, kServiceMail}),
          inputSystem(input) {
        // Fixed before any text is loaded, so the language does not depend on the machine running
        // the tests.
        LanguageEnums::SetLocaleOverride("en_US");
        ConfigFileMgr::SetDeviceLocale("en_US");
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(GameData::LoadAll(LAPYARD_SOURCE_DIR "/data", error)) << error;
        EXPECT_TRUE(
            ApplicationLanguage::LoadResources(ApplicationLanguage::DefaultDataDir(), error))
            << error;
        // Bound before StartEngine, whose first step is to load the progress from this store.
        PlayerData::Bind(&store);
        AppInfo::SetUrlOpener(&urls);
        RateScript::SetRatingService(&rating);
        StartEngine();
    }
    ~SettingsTest() override {
        // The engine goes first, while its components can still reach the services. The global
        // pointers are cleared afterwards, as they would otherwise point to members that are about
        // to be destroyed.
        StopEngine();
        RateScript::SetRatingService(nullptr);
        AppInfo::SetUrlOpener(nullptr);
        PlayerData::Bind(nullptr);
        LanguageEnums::SetLocaleOverride("");
        ConfigFileMgr::SetDeviceLocale("");
    }

    // A process start on the same save: the progress is read, then the scene is built and
    // its first frame runs.
    void StartEngine() {
        PlayerData::Load();
        // Receives pointers to the fixture's members, so after a restart the clock goes on from
        // where it was and the random numbers continue their sequence.
        engine = std::make_unique<Engine>(Engine::Services{&clock, &random, &store});
        // The input system is added before the event system, which reads the same scripted input.
        engine->AddSystem(inputSystem);
        events = std::make_unique<EventSystem>(*engine, input);
        engine->AddSystem(*events);
        BuildScene();
        Frame();
    }
    void StopEngine() {
        // Shut down while both systems are still attached. They are then taken out before the
        // event system is freed, and the engine goes last because the event system was built on
        // it.
        engine->Shutdown();
        engine->RemoveSystem(*events);
        engine->RemoveSystem(inputSystem);
        events.reset();
        engine.reset();
    }
    // Only what reached the store survives; anything held in memory alone is lost, as when the
    // player closes the game.
    void Restart() {
        StopEngine();
        StartEngine();
    }

    void BuildScene() {
        Engine& e = *engine;
        e.CreateObject("ApplicationManager").AddComponent<ApplicationManager>();
        e.CreateObject("ActionEventDispatcher").AddComponent<ActionEventDispatcher>();
        e.CreateObject("SoundManager").AddComponent<SoundManager>();
        GameObject& clips = e.CreateObject("SoundRegister");
        // Switched off while the lists of sounds are filled and on again afterwards, so that the
        // component does not come alive with empty lists.
        clips.SetActive(false);
        auto* reg = clips.AddComponent<SoundRegister>();
        reg->soundItems = SoundLibrary::SoundItems();
        reg->musicItems = SoundLibrary::MusicItems();
        clips.SetActive(true);
        e.CreateObject("PoolManager").AddComponent<PoolManager>();
        e.CreateObject("Pools").AddComponent<PoolRegister>(FxTemplates::PoolRows());
        e.CreateObject("GameActionManager").AddComponent<GameActionManager>();
        GameObject& canvas = e.CreateObject("Board.PanelCanvas");
        canvas.AddComponent<Canvas>()->sortingOrder = 20;
        canvas.AddComponent<UIRect>()->SetStretch();
        // Built last, when the managers and the canvas that the panels hang on are in place.
        SettingsScene::Build(e, canvas.transform());
    }

    // The clock moves after the engine has run, so the first frame sees exactly the starting time.
    void Frame() {
        input.BeginFrame();
        engine->Frame(kFrame);
        clock.Advance(kFrame);
    }
    void Run(double seconds) {
        // Rounds to the nearest whole frame: 0.2 s gives 12, and half a frame or more counts as
        // one. Plain truncation could lose a frame to the inexact product.
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }

    // Only delivers the press. Call Frame before checking anything the panel does in its next
    // frame.
    PressResult Press(const std::string& name) { return events->PressNamed(name); }
    // Returns the widget with this name, or null when none is on screen. The pointer leads into
    // the snapshot member, which the next call replaces, so do not keep it across two calls.
    const WidgetInfo* Widget(const std::string& name) {
        snapshot = events->Snapshot();
        for (const WidgetInfo& w : snapshot) {
            if (w.name == name) {
                return &w;
            }
        }
        return nullptr;
    }
    // Looks at the store itself rather than at the loaded progress. A missing key and a value of
    // another type both give the fallback.
    int StoredInt(const std::string& key, int fallback = -1) const {
        const PreferenceValue* value = store.Peek(key);
        return value && value->type == PreferenceValue::Type::Int ? value->intValue : fallback;
    }

    // These accessors need the scene to be built. Restart builds new objects, so a reference taken
    // before it must be fetched again.
    SettingManager& Settings() { return *SettingManager::Instance(); }
    UISettingManager& SettingsView() { return *Settings()._UiSettingManager.get(); }
    UILanguageManager& Picker() { return *UILanguageManager::Instance(); }
    RateScript& Rate() { return *RateScript::Instance(); }

    LogCapture log;
    MemoryPreferenceStore store;
    ManualClock clock;
    SeededRandom random;
    RecordingUrlOpener urls;
    ScriptedRatingService rating;
    ScriptedInput input;
    InputSystem inputSystem;
    std::unique_ptr<Engine> engine;
    // Declared after the engine it was built on, so it is destroyed before it.
    std::unique_ptr<EventSystem> events;
    std::vector<WidgetInfo> snapshot;
};
