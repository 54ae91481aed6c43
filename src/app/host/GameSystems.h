// GameSystems: the engine systems of one session — input, interface events, drawing,
// sound and physics — built over the platform's backends and registered with the engine
// in the order of the frame.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class Engine;
class Platform;
class InputSystem;
class EventSystem;
class RenderSystem;
class AudioSystem;
class PhysicsSystem;
class BulletPhysicsWorld;
class TextRasterizer;

class GameSystems {
public:
    GameSystems(Engine& engine, Platform& platform);
    ~GameSystems();
    GameSystems(const GameSystems&) = delete;
    GameSystems& operator=(const GameSystems&) = delete;

    InputSystem& input() { return *_Input; }
    EventSystem& events() { return *_Events; }
    RenderSystem& render() { return *_Render; }
    AudioSystem& audio() { return *_Audio; }
    PhysicsSystem& physics() { return *_Physics; }

    // `tap-ui NAME`: presses the named control as a finger would; a hidden or locked one
    // is left alone, with a log line.
    void PressWidget(const std::string& name);
    bool Screenshot(const std::string& path);
    // The dump's `ui`: every shown widget.
    nlohmann::json UiDump() const;

private:
    Engine& _Engine;
    std::unique_ptr<TextRasterizer> _Measure;
    std::unique_ptr<BulletPhysicsWorld> _World;
    std::unique_ptr<InputSystem> _Input;
    std::unique_ptr<EventSystem> _Events;
    std::unique_ptr<RenderSystem> _Render;
    std::unique_ptr<AudioSystem> _Audio;
    std::unique_ptr<PhysicsSystem> _Physics;
    int _WidgetSubmitter = 0;
};
