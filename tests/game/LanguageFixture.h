// Shared set-up of the language tests: a running engine with an in-memory save and the
// board's event bus, a device locale chosen per test, and the shipped language texts.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "../platform/LogCapture.h"
#include "app/ApplicationLanguage.h"
#include "app/ConfigFileMgr.h"
#include "engine/Engine.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/LanguageEnums.h"
#include "foundation/PlayerData.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/memory/MemoryPreferenceStore.h"

class InterfaceLanguageTest : public ::testing::Test {
protected:
    InterfaceLanguageTest()
        : clock(DateTime::FromFields(2024, 3, 7, 18, 5, 9)),
          random(11),
          engine(std::make_unique<Engine>(Engine::Services{&clock, &random, &store})) {
        PlayerData::Bind(&store);
        std::string error;
        EXPECT_TRUE(
            ApplicationLanguage::LoadResources(ApplicationLanguage::DefaultDataDir(), error))
            << error;
    }
    ~InterfaceLanguageTest() override {
        engine.reset();
        PlayerData::Bind(nullptr);
        LanguageEnums::SetLocaleOverride("");
        ConfigFileMgr::SetDeviceLocale("");
        ConfigFileMgr::SetResourceDir(ApplicationLanguage::DefaultDataDir());
    }

    // The device speaks `locale`; both the interface languages and the XML table see it.
    static void UseDevice(const std::string& locale) {
        ASSERT_TRUE(LanguageEnums::SetLocaleOverride(locale)) << locale;
        ConfigFileMgr::SetDeviceLocale(locale);
    }

    // A process start on that device: the save is read, then the board scene's event bus
    // and language object are created and one frame runs.
    void StartGame(const std::string& locale) {
        UseDevice(locale);
        PlayerData::Load();
        dispatcher =
            engine->CreateObject("ActionEventDispatcher").AddComponent<ActionEventDispatcher>();
        language = engine->CreateObject("ApplicationLanguage").AddComponent<ApplicationLanguage>();
        Step();
    }

    void Step() { engine->Frame(1.0f / 60); }

    // Remembers every RefreshLanguage parameter and what one text read when it came.
    void ListenForRefresh() {
        ASSERT_NE(dispatcher, nullptr);
        dispatcher->RegisterEvent(
            ActionEnums::ActionID::RefreshLanguage, [this](const std::any& param) {
                refreshParams.push_back(ActionParam<int>(param, -1));
                freeTextAtRefresh.push_back(ApplicationLanguage::Text_label_free);
            });
    }

    std::string StoredString(const std::string& key) const {
        const PreferenceValue* value = store.Peek(key);
        return value && value->type == PreferenceValue::Type::String ? value->stringValue
                                                                     : "<absent>";
    }

    LogCapture log;
    MemoryPreferenceStore store;
    ManualClock clock;
    SeededRandom random;
    std::unique_ptr<Engine> engine;
    ActionEventDispatcher* dispatcher = nullptr;
    ApplicationLanguage* language = nullptr;
    std::vector<int> refreshParams;
    std::vector<std::string> freeTextAtRefresh;
};
