// Shared set-up of the foundation tests: a running engine with an in-memory save, a clock
// that only moves when told and a seeded random source, with the player data bound to
// that save and loaded as at a first start.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../platform/LogCapture.h"
#include "engine/Engine.h"
#include "foundation/PlayerData.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/memory/MemoryPreferenceStore.h"

class FoundationTest : public ::testing::Test {
protected:
    FoundationTest()
        : clock(DateTime::FromFields(2024, 3, 7, 18, 5, 9)),
          random(7),
          engine(std::make_unique<Engine>(Engine::Services{&clock, &random, &store})) {
        PlayerData::Bind(&store);
        PlayerData::Load();
    }
    ~FoundationTest() override {
        engine.reset();
        PlayerData::Bind(nullptr);
    }

    // The value stored under key as text, whatever its type; "<absent>" when none.
    std::string Stored(const std::string& key) const {
        const PreferenceValue* value = store.Peek(key);
        if (!value) {
            return "<absent>";
        }
        switch (value->type) {
            case PreferenceValue::Type::Int:
                return std::to_string(value->intValue);
            case PreferenceValue::Type::Float:
                return std::to_string(value->floatValue);
            case PreferenceValue::Type::String:
                return value->stringValue;
        }
        return "<absent>";
    }

    LogCapture log;
    MemoryPreferenceStore store;
    ManualClock clock;
    SeededRandom random;
    std::unique_ptr<Engine> engine;
};
