// The zig-zag challenge at its busiest: the car driving on, turning at every corner, with
// the road built ahead of it, its drops and details, and the score counting up.
//   - ZigzagFrame: one whole frame (the game's update, then its list drawn into a software
//     surface of the default window's size, 648×1152), as a ratio to the bare SDL replay
//     of that frame's list. Targets: at most 1.2 times the replay and 12 ms.
//   - ZigzagFrameFullSize: the same frame at 1080×1920, for the record.
#include <benchmark/benchmark.h>

#include <climits>
#include <memory>

#include "app/host/GameSystems.h"
#include "engine/render/RenderSystem.h"
#include "platform/sdl/SdlRenderer.h"
#include "zigzag/ZIRGameController.h"
#include "zigzag/ZigzagScene.h"

#include "BenchSession.h"
#include "FrameAgainstReplay.h"

namespace {

// A turn is taken this far before the corner's middle, as a steady player takes it.
constexpr float kTurnAhead = 0.6f;

struct ZigzagGame : bench::BenchSession {
    ZigzagGame() {
        if (!CreatePlatform() || !StartSession()) {
            return;
        }
        OpenFromTheBoard(ZigzagScene::kName, 3);
        ZIRGameController* game = ZIRGameController::Instance();
        if (!game) {
            failure = "the zig-zag scene did not open";
            return;
        }
        // The run never ends in a victory while it is measured.
        game->scoreToWin = INT_MAX;
        game->TurnPlayer();
        // Well into the run: the road ahead is built and the first speed-ups are taken.
        for (int i = 0; i < 600 && failure.empty(); ++i) {
            host->RunFrame();
            Drive();
        }
    }
    static ZigzagGame& Get() {
        static ZigzagGame game;
        return game;
    }
    Engine& engine() { return host->engine(); }
    RenderSystem& render() { return host->systems().render(); }
    // Turns at every corner; a run that ends anyway is reported.
    void Drive() {
        ZIRGameController* game = ZIRGameController::Instance();
        if (!game || game->isGameOver) {
            failure = "the zig-zag run ended";
            return;
        }
        const float ahead = game->DistanceToNextTurn();
        if (ahead >= 0.0f && ahead <= kTurnAhead) {
            game->TurnPlayer();
        }
    }
};

void Measure(benchmark::State& state, int width, int height) {
    ZigzagGame& g = ZigzagGame::Get();
    if (!g.failure.empty()) {
        state.SkipWithError(g.failure.c_str());
        return;
    }
    auto target =
        SdlRenderer::CreateOffscreen(g.render().textures(), &g.platform->fonts(), width, height);
    bench::MeasureFrameAgainstReplay(state, *g.host, g.render(), g.platform->fonts(), *target,
                                     [&g] { g.Drive(); });
    if (!g.failure.empty()) {
        state.SkipWithError(g.failure.c_str());
        return;
    }
    const ZIRGameController* game = ZIRGameController::Instance();
    state.counters["score"] = game ? game->score : 0;
}

void BM_ZigzagFrame(benchmark::State& state) {
    Measure(state, 648, 1152);
}
BENCHMARK(BM_ZigzagFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ZigzagFrameFullSize(benchmark::State& state) {
    Measure(state, 1080, 1920);
}
BENCHMARK(BM_ZigzagFrameFullSize)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
