// A small interface world for the tests: an engine with the input and event systems,
// scripted input, and one full-screen canvas to put widgets on.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "platform/headless/ScriptedInput.h"

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine.AddSystem(inputSystem);
        engine.AddSystem(events);
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    ~UiFixture() override {
        engine.RemoveSystem(events);
        engine.RemoveSystem(inputSystem);
    }

    void Frame() {
        input.BeginFrame();
        engine.Frame(1.0f / 60.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // A finger down and up at one point, then the frames that carry both edges.
    void Tap(Vec2 at) {
        input.PointerDown(at);
        input.PointerUp(at);
        Frames(2);
    }
    void Drag(Vec2 from, Vec2 to, int steps) {
        input.PointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            input.PointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
            Frame();
        }
        input.PointerUp(to);
        Frame();
    }

    // An object placed by its top-left corner in reference pixels (y down) of its parent.
    GameObject& Box(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, &(parent ? *parent : *canvas).transform());
        auto* rect = o.AddComponent<UIRect>();
        rect->SetFixed({0, 1}, {r.width, r.height}, {r.x, -r.y}, {0, 1});
        return o;
    }
    GameObject& Panel(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject& o = Box(name, r, parent);
        o.AddComponent<UIImage>();
        return o;
    }
    UIButton& Button(const std::string& name, Rect r, int* clicks, GameObject* parent = nullptr) {
        GameObject& o = Panel(name, r, parent);
        auto* button = o.AddComponent<UIButton>();
        button->AddListener([clicks] { ++*clicks; });
        return *button;
    }

    ScriptedInput input;
    Engine engine{Engine::Services{}};
    InputSystem inputSystem{input};
    EventSystem events{engine, input};
    GameObject* canvas = nullptr;
};
