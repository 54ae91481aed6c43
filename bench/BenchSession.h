// BenchSession: the headless game a frame benchmark measures, from its platform to its
// session, holding the benchmarks' turn (SessionTurn) while it lives.
//
// A fixture derives from it, creates the platform, seeds the save, starts the session and
// sets `failure` when a step did not work; a benchmark skips with that message.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "SessionTurn.h"
#include "app/GameStartup.h"
#include "app/host/GameHost.h"
#include "app/host/LaunchOptions.h"
#include "app/host/Platform.h"
#include "base/Log.h"
#include "board/GameManager.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace bench {

class BenchSession {
public:
    LaunchOptions options;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<GameHost> host;
    std::string failure;

protected:
    BenchSession() {
        SessionTurn::Take(this, [this] { Shutdown(); });
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetLevel(LogLevel::Error);
        options.headless = true;
    }
    ~BenchSession() {
        SessionTurn::Release(this);
        Shutdown();
    }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    // The headless platform with its in-memory save. False, with `failure` set, without one.
    bool CreatePlatform() {
        std::string error;
        platform = Platform::Create(options, error);
        if (!platform) {
            failure = "no platform: " + error;
        }
        return platform != nullptr;
    }
    // The game on the platform's save as seeded so far. False, with `failure` set.
    bool StartSession() {
        std::string error;
        host = std::make_unique<GameHost>(*platform, options);
        GameStartup::Extend(*host, nullptr);
        if (!host->StartSession(error)) {
            failure = "no session: " + error;
            return false;
        }
        return true;
    }

    // The board first, as a player comes to a challenge; then the challenge's scene, run
    // for `frames` frames.
    void OpenFromTheBoard(const std::string& scene, int frames) {
        constexpr int kLongestStart = 900;
        for (int i = 0; i < kLongestStart; ++i) {
            host->RunFrame();
            GameManager* board = GameManager::Instance();
            if (board && board->_IsReady) {
                break;
            }
        }
        host->engine().scenes().LoadScene(scene);
        for (int i = 0; i < frames; ++i) {
            host->RunFrame();
        }
    }

public:
    // Ends the session and lets the platform go; the game is not measured after this.
    void Shutdown() {
        if (host && host->HasSession()) {
            host->EndSession();
        }
        host.reset();
        platform.reset();
        if (failure.empty()) {
            failure = "another benchmark's game took over";
        }
    }
};

}  // namespace bench
