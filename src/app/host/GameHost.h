// GameHost: runs the game on a Platform. One session lasts from the preference load to
// the moment the player leaves; `restart` ends one and starts the next on the same
// platform (same save, clock and random stream).
//
// Sections
//   1. Sessions: start, end (as a player leaves a phone app: paused, focus lost, exit)
//   2. Frames: one frame = input, app events, engine frame, clock
//   3. Extension points: script commands and dump sections added by game modules
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host/LaunchOptions.h"
#include "app/host/Platform.h"
#include "engine/Engine.h"

class GameSystems;

class GameHost {
public:
    GameHost(Platform& platform, LaunchOptions options);
    ~GameHost();

    // 1. Sessions.
    bool StartSession(std::string& error);
    // The app is paused and loses focus, as when the player leaves; the session stays.
    void LeaveApp();
    // Leaves (when not already left) and destroys the session.
    void EndSession();
    bool HasSession() const { return _Engine != nullptr; }

    // 2. Frames. False once the player closed the window.
    bool RunFrame();
    bool QuitRequested() const { return _QuitRequested; }

    Engine& engine() { return *_Engine; }
    Platform& platform() { return _Platform; }
    GameSystems& systems() { return *_Systems; }
    const LaunchOptions& options() const { return _Options; }
    // Headless: the length of the frames from now on (the balance simulator's waits).
    void SetFrameSeconds(double seconds) { _Options.frameSeconds = seconds; }

    // 3. Extension points.
    using DumpSection = std::function<nlohmann::json(GameHost&)>;
    void AddDumpSection(const std::string& key, DumpSection section);
    nlohmann::json Dump();

private:
    void HandleAppEvents();
    float NextFrameDelta();

    Platform& _Platform;
    LaunchOptions _Options;
    std::unique_ptr<Engine> _Engine;
    std::unique_ptr<GameSystems> _Systems;
    std::vector<std::pair<std::string, DumpSection>> _DumpSections;
    bool _QuitRequested = false;
    bool _Paused = false;
    bool _Left = false;
    std::uint64_t _LastCounter = 0;
};
