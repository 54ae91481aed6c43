/*
 * Runs the game on a platform: it creates the engine and its systems for a session, drives them
 * frame by frame and takes them down in reverse order. RunFrame handles window events, input and
 * app events before it advances the engine, and returns false once the session should stop. The
 * paused and left flags keep the engine from being told twice about the same pause or departure.
 * EndSession has to run before the platform goes away, and the destructor sees to that if the
 * caller did not.
 */
#include "app/host/GameHost.h"

#include <SDL.h>

#include "app/GameStartup.h"
#include "app/host/GameSystems.h"
#include "base/Log.h"

namespace {
constexpr float kFixedFrame = 1.0f / 60.0f;
// A frame longer than this (a stall, a breakpoint) is counted as this long.
constexpr float kLongestFrame = 0.25f;
}  // namespace

GameHost::GameHost(Platform& platform, LaunchOptions options)
    : _Platform(platform), _Options(std::move(options)) {}

GameHost::~GameHost() {
    EndSession();
}

// ---------------------------------------------------------------------------
// 1. Sessions
// ---------------------------------------------------------------------------

bool GameHost::StartSession(std::string& error) {
    if (_Engine) {
        return true;
    }
    // Cleared here so that the same host can start a new session after an earlier one ended.
    _QuitRequested = false;
    _Paused = false;
    _Left = false;
    _Engine = std::make_unique<Engine>(
        Engine::Services{&_Platform.clock(), &_Platform.random(), &_Platform.prefs()});
    // The systems are given a reference to the engine, so they are always released before it, here
    // on failure and in EndSession.
    _Systems = std::make_unique<GameSystems>(*_Engine, _Platform);
    if (!GameStartup::Start(*this, error)) {
        _Systems.reset();
        _Engine.reset();
        return false;
    }
    // Taken after startup, so the time spent loading does not count towards the first frame.
    _LastCounter = SDL_GetPerformanceCounter();
    return true;
}

void GameHost::LeaveApp() {
    if (!_Engine || _Left) {
        return;
    }
    // The way a player leaves on a phone: the app is paused, then loses focus.
    _Left = true;
    // An app that is already paused gets only the focus loss, not a second pause.
    if (!_Paused) {
        _Paused = true;
        _Engine->SendApplicationPause(true);
    }
    _Engine->SendApplicationFocus(false);
}

void GameHost::EndSession() {
    if (!_Engine) {
        return;
    }
    // Leaving comes before Shutdown, while the scene's objects still exist and can react to the
    // pause.
    LeaveApp();
    _Engine->Shutdown();
    GameStartup::Stop(*this);
    _Systems.reset();
    _Engine.reset();
    // Last, so that preference writes made while leaving and shutting down are already in the
    // store.
    _Platform.prefs().Checkpoint();
}

// ---------------------------------------------------------------------------
// 2. Frames
// ---------------------------------------------------------------------------

bool GameHost::RunFrame() {
    if (!_Engine || _QuitRequested) {
        return false;
    }
    if (!_Platform.PumpWindowEvents()) {
        _QuitRequested = true;
        return false;
    }
    // Must precede the key query below, which asks about this frame's input.
    _Platform.input().BeginFrame();
    if (_Platform.input().GetKeyDown(KeyCode::Fullscreen)) {
        _Platform.ToggleFullscreen();
    }
    HandleAppEvents();
    // A quit among the app events ends the run without another engine frame.
    if (_QuitRequested) {
        return false;
    }
    float dt = NextFrameDelta();
    _Engine->Frame(dt);
    // A quit asked for by the game during the frame lets that frame finish, including the clock
    // step below, and only then returns false.
    if (GameStartup::QuitRequested()) {
        _QuitRequested = true;
    }
    if (_Platform.fixedStep()) {
        // Headless, the UTC clock follows the frames, so a scripted run repeats exactly.
        _Platform.clock().Advance(dt);
    }
    return !_QuitRequested;
}

float GameHost::NextFrameDelta() {
    // Fixed steps neither sleep nor look at the real clock; the length comes from the options or
    // is 1/60 s.
    if (_Platform.fixedStep()) {
        return _Options.frameSeconds ? static_cast<float>(*_Options.frameSeconds) : kFixedFrame;
    }
    // Cap the frame rate at the target the game asked for.
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    int target = _Engine->time().targetFrameRate;
    if (target > 0) {
        const double wanted = 1.0 / target;
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - _LastCounter) /
                         static_cast<double>(frequency);
        // At a target of 60, a frame is meant to last 16.67 ms; if 10 ms have passed, the
        // remaining 6.67 is cut to a delay of 6 ms. A target of 0 or less means no cap.
        if (elapsed < wanted) {
            SDL_Delay(static_cast<Uint32>((wanted - elapsed) * 1000.0));
        }
    }
    // Read again after the delay, so the sleep is part of the frame's length.
    std::uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - _LastCounter) /
                                  static_cast<double>(frequency));
    _LastCounter = now;
    // The counter was stored uncut, so time above the limit is dropped and not made up in later
    // frames.
    return std::min(dt, kLongestFrame);
}

void GameHost::HandleAppEvents() {
    // A quit does not stop the loop: later events of the same batch are still delivered. Pause and
    // resume reach the engine only when they change the state, focus events each time.
    for (const AppEvent& e : _Platform.input().TakeAppEvents()) {
        switch (e.type) {
            case AppEvent::Type::Quit:
                _QuitRequested = true;
                break;
            case AppEvent::Type::Pause:
                if (!_Paused) {
                    _Paused = true;
                    _Engine->SendApplicationPause(true);
                }
                break;
            case AppEvent::Type::Resume:
                if (_Paused) {
                    _Paused = false;
                    _Engine->SendApplicationPause(false);
                }
                break;
            case AppEvent::Type::FocusLost:
                _Engine->SendApplicationFocus(false);
                break;
            case AppEvent::Type::FocusGained:
                _Engine->SendApplicationFocus(true);
                break;
            case AppEvent::Type::Resized:
                break;
        }
    }
}

// ---------------------------------------------------------------------------
// 3. Extension points
// ---------------------------------------------------------------------------

void GameHost::AddDumpSection(const std::string& key, DumpSection section) {
    // A repeated key replaces its section in place, so every key appears once and keeps its
    // position.
    for (auto& entry : _DumpSections) {
        if (entry.first == key) {
            entry.second = std::move(section);
            return;
        }
    }
    _DumpSections.emplace_back(key, std::move(section));
}

// Needs a running session, as it reads the scene and time from the engine.
nlohmann::json GameHost::Dump() {
    nlohmann::json out = nlohmann::json::object();
    const Scene& scene = _Engine->scenes().GetActiveScene();
    out["scene"] = scene.IsValid() ? nlohmann::json(scene.name) : nlohmann::json(nullptr);
    out["frame"] = _Engine->time().frameCount;
    out["time"] = _Engine->time().time;
    out["utc"] = _Platform.clock().UtcNow().ToText();
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : _Platform.prefs().Snapshot()) {
        switch (value.type) {
            case PreferenceValue::Type::Int:
                prefs[key] = value.intValue;
                break;
            case PreferenceValue::Type::Float:
                prefs[key] = static_cast<double>(value.floatValue);
                break;
            case PreferenceValue::Type::String:
                prefs[key] = value.stringValue;
                break;
        }
    }
    out["prefs"] = std::move(prefs);
    // Sections are written after the built-in entries, so one registered as "prefs" or "scene"
    // would replace that entry.
    for (auto& [key, section] : _DumpSections) {
        out[key] = section(*this);
    }
    return out;
}
