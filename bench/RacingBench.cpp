// The race at its busiest: the whole traffic pool of 50 cars on the road ahead of the
// player's car in Playing (the share recorder recording, where the platform has one), the
// scenery and lamps of every segment in view.
//   - RacingFrame: one whole frame (the game's update with its physics, then its list drawn
//     into a software surface of the default window's size, 648×1152), as a ratio to the
//     bare SDL replay of that frame's list. Targets: at most 1.2 times the replay and 12 ms.
//     The recorder takes its clip frames from that surface, as it does from the window.
//   - RacingFrameFullSize: the same frame at 1080×1920, for the record.
//   - RacingFrameNoClip: the default size with the recorder taking no clip frames, to
//     tell the recorder's share of the frame from the rest of the game's.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "app/host/GameHost.h"
#include "app/host/GameSystems.h"
#include "app/host/LaunchOptions.h"
#include "app/host/Platform.h"
#include "base/Log.h"
#include "board/GameManager.h"
#include "engine/render/RenderSystem.h"
#include "platform/gif/SdlFrameGrabber.h"
#include "platform/sdl/SdlRenderer.h"
#include "racing/CarController.h"
#include "racing/GameManagerRacing.h"
#include "racing/PlayerController.h"
#include "racing/RacingScene.h"
#include "racing/ScreenshotSharer.h"

#include "BareReplay.h"
#include "BenchSession.h"

namespace {

using bench::BareBuilder;
using bench::BareFrame;
using bench::DrawBare;

constexpr int kLongestStart = 900;
constexpr float kLanes[] = {-8.0f, -4.0f, 0.0f, 4.0f, 8.0f};
// The pool stands in ten rows of five from just ahead of the car to far down the road.
constexpr float kFirstRow = 25.0f;
constexpr float kRowSpacing = 18.0f;

struct RacingGame : bench::BenchSession {
    RacingGame() {
        if (!CreatePlatform()) {
            return;
        }
        if (!StartSession()) {
            return;
        }
        for (int i = 0; i < kLongestStart; ++i) {
            host->RunFrame();
            GameManager* board = GameManager::Instance();
            if (board && board->_IsReady) {
                break;
            }
        }
        engine().scenes().LoadScene(RacingScene::kName);
        for (int i = 0; i < 30; ++i) {
            host->RunFrame();
        }
        GameManagerRacing* game = GameManagerRacing::Instance();
        if (!game) {
            failure = "the race did not open";
            return;
        }
        game->StartGame();
        // The car holds still at the start so that the pool stays in view.
        game->playerSpeed = 0.0f;
        if (PlayerController* player = game->playerController.get()) {
            player->currentSpeed = 0.0f;
        }
        PutPoolOnTheRoad(*game);
        for (int i = 0; i < 30; ++i) {
            host->RunFrame();
        }
        renderer = dynamic_cast<SdlRenderer*>(&platform->renderer());
        if (!renderer) {
            failure = "the headless renderer is not the SDL one";
        }
    }
    static RacingGame& Get() {
        static RacingGame game;
        return game;
    }
    void PutPoolOnTheRoad(GameManagerRacing& game) {
        GameObject* idle = game.unactiveCarManager.get();
        GameObject* live = game.activeCarManager.get();
        if (!idle || !live) {
            return;
        }
        int i = 0;
        while (idle->transform().childCount() > 0) {
            Transform* car = idle->transform().GetChild(0);
            car->SetParent(nullptr);
            car->SetPosition({kLanes[i % 5], 0.0f, kFirstRow + kRowSpacing * (i / 5)});
            car->gameObject().SetActive(true);
            auto* driver = car->gameObject().GetComponent<CarController>();
            if (!driver) {
                driver = car->gameObject().AddComponent<CarController>();
            }
            driver->PrepareForRoad(0.0f, 2.0f * game.turnTime, i % 7 == 3);
            car->SetParent(&live->transform());
            ++i;
        }
    }
    Engine& engine() { return host->engine(); }
    RenderSystem& render() { return host->systems().render(); }

    SdlRenderer* renderer = nullptr;
};

// Takes the recorder's grabber away for one benchmark and hands it back afterwards.
class NoClipFrames {
public:
    NoClipFrames()
        : _Grabber(ScreenshotSharer::Grabber()),
          _Pictures(ScreenshotSharer::Pictures()),
          _Share(ScreenshotSharer::Share()) {
        ScreenshotSharer::SetDevices(nullptr, _Pictures, _Share);
    }
    ~NoClipFrames() { ScreenshotSharer::SetDevices(_Grabber, _Pictures, _Share); }
    NoClipFrames(const NoClipFrames&) = delete;
    NoClipFrames& operator=(const NoClipFrames&) = delete;

private:
    IFrameGrabber* _Grabber;
    IPictureFolder* _Pictures;
    IShareService* _Share;
};

// Lets the recorder shrink its clip frames from the benchmark's surface while it lives,
// as a window run's recorder does from the window; then from the session's renderer again.
class ClipFramesFrom {
public:
    ClipFramesFrom(IRenderer& drawn, IRenderer& session)
        : _Grabber(dynamic_cast<SdlFrameGrabber*>(ScreenshotSharer::Grabber())), _Session(session) {
        if (_Grabber) {
            _Grabber->TakeDrawnFramesFrom(&drawn);
        }
    }
    ~ClipFramesFrom() {
        if (_Grabber) {
            _Grabber->TakeDrawnFramesFrom(&_Session);
        }
    }
    ClipFramesFrom(const ClipFramesFrom&) = delete;
    ClipFramesFrom& operator=(const ClipFramesFrom&) = delete;

private:
    SdlFrameGrabber* _Grabber;
    IRenderer& _Session;
};

void Measure(benchmark::State& state, int width, int height) {
    RacingGame& g = RacingGame::Get();
    if (!g.failure.empty()) {
        state.SkipWithError(g.failure.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto target =
        SdlRenderer::CreateOffscreen(g.render().textures(), &g.platform->fonts(), width, height);
    SDL_Renderer* sdl = target->renderer();
    ClipFramesFrom clipFrames(*target, g.platform->renderer());
    for (int i = 0; i < 10; ++i) {
        g.host->RunFrame();
        target->Draw(g.render().BuildList());
    }
    BareFrame bare;
    double frame = 0, draw = 0, replay = 0;
    long long n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        g.host->RunFrame();
        const DrawList& list = g.render().BuildList();
        auto tDraw = Clock::now();
        target->Draw(list);
        auto t1 = Clock::now();
        if (n % 60 == 0) {
            state.PauseTiming();
            bare = BareBuilder(sdl, g.render().textures(), g.platform->fonts(), list).Build(list);
            state.counters["meshes"] = static_cast<double>(list.meshes.size());
            state.counters["sprites"] = static_cast<double>(list.sprites.size());
            state.counters["texts"] = static_cast<double>(list.texts.size());
            state.ResumeTiming();
        }
        auto t2 = Clock::now();
        DrawBare(sdl, bare);
        auto t3 = Clock::now();
        frame += std::chrono::duration<double, std::milli>(t1 - t0).count();
        draw += std::chrono::duration<double, std::milli>(t1 - tDraw).count();
        replay += std::chrono::duration<double, std::milli>(t3 - t2).count();
        ++n;
    }
    const GameManagerRacing* game = GameManagerRacing::Instance();
    state.counters["traffic"] = game ? game->LiveTrafficCount() : 0;
    const ScreenshotSharer* sharer = g.engine().FindObjectOfType<ScreenshotSharer>(true);
    state.counters["recording"] = sharer && sharer->IsRecording() ? 1 : 0;
    state.counters["frame_ms"] = frame / static_cast<double>(n);
    state.counters["bare_ms"] = replay / static_cast<double>(n);
    // The frame's drawing alone, against the same list's bare replay.
    state.counters["draw_ms"] = draw / static_cast<double>(n);
    state.counters["frame_over_bare"] = frame / replay;
}

void BM_RacingFrame(benchmark::State& state) {
    Measure(state, 648, 1152);
}
BENCHMARK(BM_RacingFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RacingFrameFullSize(benchmark::State& state) {
    Measure(state, 1080, 1920);
}
BENCHMARK(BM_RacingFrameFullSize)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RacingFrameNoClip(benchmark::State& state) {
    RacingGame::Get();  // the session hands the recorder its devices as it starts
    NoClipFrames off;
    Measure(state, 648, 1152);
}
BENCHMARK(BM_RacingFrameNoClip)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
