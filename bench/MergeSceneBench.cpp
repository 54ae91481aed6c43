// The merge scene at full load: a level-50 player, every cell of the board holding a car,
// every track slot running, the speed-up on and the coin effects of the laps playing.
//   - MergeSceneFrame: one whole frame (the game's update, then its list drawn into the
//     1080×1920 software surface), as a ratio to the bare SDL replay of that frame's list
//     (pictures, texts and effect geometry made once, then only the SDL calls). Target:
//     at most 1.2 times the replay and 10 ms.
//   - MergeSceneSimulation: the headless game with nothing drawn and the save in memory,
//     as game seconds per wall-clock second. Target: at least 2000 times real time.
// And the idle board: a new player's board with one box and no car.
//   - MergeSceneIdleFrame: one whole frame drawn into a software surface of the default
//     window's size (648×1152). Target: at most 4 ms.
//
// The bare replay draws every item of the list with plain SDL copies, each time, as a
// program without the frame painter's keeping of the steady bottom layers would.
// `layerless_ms` is the same frame drawn with that keeping turned off.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ApplicationLanguage.h"
#include "app/GameStartup.h"
#include "app/IDialog.h"
#include "app/host/GameHost.h"
#include "app/host/GameSystems.h"
#include "app/host/LaunchOptions.h"
#include "app/host/Platform.h"
#include "base/Log.h"
#include "base/TextureLibrary.h"
#include "base/ViewProjection.h"
#include "board/BoardScene.h"
#include "board/GameManager.h"
#include "board/SpeedUpManager.h"
#include "board/TrackSlots.h"
#include "engine/render/RenderSystem.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameData.h"
#include "foundation/PlayerData.h"
#include "platform/sdl/SdlMeshBatcher.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"

#include "BareReplay.h"
#include "BenchSession.h"
#include "FullBoardSave.h"

namespace {

using bench::BareBuilder;
using bench::BareFrame;
using bench::DrawBare;

constexpr int kPlayerLevel = 50;
constexpr int kSpeedUpSeconds = 480;
constexpr int kTutorialDone = 1;
// Enough for the loading scene, the board's start and the first laps with their coins.
constexpr int kLongestStart = 900;
constexpr int kSettleFrames = 300;

// ---- The game at full load ---------------------------------------------------------------

void SeedFullBoard(IPreferenceStore& prefs, int cells, int slots) {
    bench::SeedFullBoard(prefs, kPlayerLevel, cells, slots);
    prefs.SetInt("PlayerTime", kSpeedUpSeconds);
}

// The stock runs out after eight game minutes; the load keeps the speed-up on.
void KeepSpeedUp() {
    constexpr int kLow = 60;
    SpeedUpManager* speedUp = SpeedUpManager::Instance();
    if (speedUp && speedUp->_CurrentTime < kLow) {
        speedUp->AddSpeedUP(kSpeedUpSeconds);
    }
}

void CloseOpenPanel() {
    ApplicationManager* app = ApplicationManager::Instance();
    if (IDialog* open = app ? app->OpenDialog() : nullptr) {
        open->DisableHud();
    }
}

void SeedIdleBoard(IPreferenceStore& prefs) {
    for (int id = 0; id < PlayerData::NumberTutorialIds; ++id) {
        prefs.SetInt("TutorialId-" + std::to_string(id), kTutorialDone);
    }
}

enum class Load { Full, Idle };

// One headless game on the merge scene, shared by the runs of one load. A run of the other
// load ends it and starts its own.
struct BenchGame : bench::BenchSession {
    explicit BenchGame(Load kind) : load(kind) {
        std::string error;
        if (!CreatePlatform()) {
            return;
        }
        // The board of the top level: its cells and track slots.
        if (!GameData::LoadAll(ApplicationLanguage::DefaultDataDir(), error)) {
            failure = "no designer data: " + error;
            return;
        }
        if (load == Load::Full) {
            const LevelData& levels = GameData::Assets().levelData;
            cells = levels.GetMaxItemWithLevel(kPlayerLevel);
            slots = levels.GetMaxItemInPlayWithLevel(kPlayerLevel);
            SeedFullBoard(platform->prefs(), cells, slots);
        } else {
            SeedIdleBoard(platform->prefs());
        }
        if (!StartSession()) {
            return;
        }
        if (!WaitForBoard()) {
            failure = "the board did not open";
            return;
        }
        if (load == Load::Idle) {
            GameManager::Instance()->SetBoxReward(1);
        }
        for (int i = 0; i < kSettleFrames; ++i) {
            Frame();
        }
        renderer = dynamic_cast<SdlRenderer*>(&platform->renderer());
        if (!renderer) {
            failure = "the headless renderer is not the SDL one";
        }
    }
    static BenchGame& Get(Load load) {
        static std::unique_ptr<BenchGame> game;
        if (!game || game->load != load) {
            game.reset();
            game = std::make_unique<BenchGame>(load);
        }
        return *game;
    }

    bool WaitForBoard() {
        for (int i = 0; i < kLongestStart; ++i) {
            Frame();
            GameManager* board = GameManager::Instance();
            if (board && board->_IsReady && board->_Column > 0) {
                return true;
            }
        }
        return false;
    }
    void Frame() {
        host->RunFrame();
        CloseOpenPanel();
    }
    RenderSystem& render() { return host->systems().render(); }
    double gameSeconds() { return host->engine().time().unscaledTime; }

    Load load;
    SdlRenderer* renderer = nullptr;
    int cells = 0;
    int slots = 0;
};

// What the board holds, so a run that lost its load shows it.
void CountBoard(benchmark::State& state) {
    int occupied = 0;
    if (GameManager* board = GameManager::Instance()) {
        for (int x = 0; x < board->_Column; ++x) {
            for (int y = 0; y < board->_Row; ++y) {
                occupied += board->IsInPlay(x, y) && board->GetNodeInGrid(x, y) ? 1 : 0;
            }
        }
    }
    TrackSlots* track = TrackSlots::Instance();
    SpeedUpManager* speedUp = SpeedUpManager::Instance();
    state.counters["cells"] = occupied;
    state.counters["running"] = track ? track->_NumberBaseActive : 0;
    state.counters["speed_up"] = speedUp && speedUp->IsReadyToUse ? 1 : 0;
}

void CountList(benchmark::State& state, const DrawList& list) {
    std::size_t particles = 0;
    for (const ParticleBatchDraw& batch : list.particles) {
        particles += batch.particles.size();
    }
    state.counters["sprites"] = static_cast<double>(list.sprites.size());
    state.counters["texts"] = static_cast<double>(list.texts.size());
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["ribbons"] = static_cast<double>(list.ribbons.size());
}

// The whole frame into `target` and the bare replay of its list, interleaved so both see
// the same machine state, and the same frame drawn without the steady layer. The replay
// is made afresh now and then from the list of the moment.
void MeasureFrames(benchmark::State& state, BenchGame& b, SdlRenderer& target,
                   SdlRenderer& layerless) {
    using Clock = std::chrono::steady_clock;
    constexpr int kRebuildEvery = 60;
    SDL_Renderer* sdl = target.renderer();
    // The first frames drawn paint every picture at its size and settle the steady layer;
    // a running game has done that long ago, so they are not part of the frame measured.
    constexpr int kWarmFrames = 10;
    for (int i = 0; i < kWarmFrames; ++i) {
        b.host->RunFrame();
        const DrawList& list = b.render().BuildList();
        target.Draw(list);
        layerless.Draw(list);
        CloseOpenPanel();
    }
    BareFrame bare;
    double frame = 0, replay = 0, whole = 0, steady = 0;
    long long n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        b.host->RunFrame();
        const DrawList& list = b.render().BuildList();
        target.Draw(list);
        auto t1 = Clock::now();
        if (n % kRebuildEvery == 0) {
            // Painting the replay's pictures and texts belongs to neither side.
            state.PauseTiming();
            bare = BareBuilder(sdl, b.render().textures(), b.platform->fonts(), list).Build(list);
            CountList(state, list);
            state.ResumeTiming();
        }
        auto t2 = Clock::now();
        DrawBare(sdl, bare);
        auto t3 = Clock::now();
        layerless.Draw(list);
        auto t4 = Clock::now();
        frame += std::chrono::duration<double, std::milli>(t1 - t0).count();
        replay += std::chrono::duration<double, std::milli>(t3 - t2).count();
        whole += std::chrono::duration<double, std::milli>(t4 - t3).count();
        steady += static_cast<double>(target.lastSteadyCount());
        ++n;
        CloseOpenPanel();
        KeepSpeedUp();
    }
    CountBoard(state);
    state.counters["frame_ms"] = frame / n;
    state.counters["bare_ms"] = replay / n;
    state.counters["frame_over_bare"] = frame / replay;
    state.counters["layerless_draw_ms"] = whole / n;
    state.counters["steady_items"] = steady / n;
}

void BM_MergeSceneFrame(benchmark::State& state) {
    BenchGame& b = BenchGame::Get(Load::Full);
    if (!b.failure.empty()) {
        state.SkipWithError(b.failure.c_str());
        return;
    }
    auto layerless =
        SdlRenderer::CreateOffscreen(b.render().textures(), &b.platform->fonts(),
                                     b.renderer->OutputWidth(), b.renderer->OutputHeight());
    layerless->UseSteadyLayer(false);
    MeasureFrames(state, b, *b.renderer, *layerless);
}
BENCHMARK(BM_MergeSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Update only: nothing is drawn (the headless renderer asks for no list).
void BM_MergeSceneSimulation(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BenchGame& b = BenchGame::Get(Load::Full);
    if (!b.failure.empty()) {
        state.SkipWithError(b.failure.c_str());
        return;
    }
    double wall = 0, game = 0;
    for (auto _ : state) {
        const double before = b.gameSeconds();
        auto t0 = Clock::now();
        b.host->RunFrame();
        auto t1 = Clock::now();
        game += b.gameSeconds() - before;
        wall += std::chrono::duration<double>(t1 - t0).count();
        CloseOpenPanel();
        KeepSpeedUp();
    }
    CountBoard(state);
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0.0;
    state.counters["frame_us"] = wall * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MergeSceneSimulation)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Kilobytes of a line of /proc/self/status ("RssAnon:"), 0 where there is none.
double StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::strtod(line.c_str() + field.size(), nullptr);
        }
    }
    return 0.0;
}

// What the window's drawing holds: its pictures, texts and fonts, and the process's
// anonymous memory (the headless game, two extra surfaces and the benchmark's own).
void CountMemory(benchmark::State& state, SdlRenderer& window) {
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["picture_mib"] = static_cast<double>(window.pictures().TextureBytes()) / kMiB;
    state.counters["pictures"] = static_cast<double>(window.pictures().TextureCount());
    state.counters["text_mib"] = static_cast<double>(window.texts().Bytes()) / kMiB;
    state.counters["open_fonts"] =
        static_cast<double>(BenchGame::Get(Load::Idle).platform->fonts().OpenFontCount());
    state.counters["rss_anon_mib"] = StatusKilobytes("RssAnon:") / 1024.0;
}

// The default window: 60% of the reference screen.
constexpr int kWindowWidth = 648;
constexpr int kWindowHeight = 1152;

void BM_MergeSceneIdleFrame(benchmark::State& state) {
    BenchGame& b = BenchGame::Get(Load::Idle);
    if (!b.failure.empty()) {
        state.SkipWithError(b.failure.c_str());
        return;
    }
    auto window = SdlRenderer::CreateOffscreen(b.render().textures(), &b.platform->fonts(),
                                               kWindowWidth, kWindowHeight);
    auto layerless = SdlRenderer::CreateOffscreen(b.render().textures(), &b.platform->fonts(),
                                                  kWindowWidth, kWindowHeight);
    layerless->UseSteadyLayer(false);
    MeasureFrames(state, b, *window, *layerless);
    CountMemory(state, *window);
}
BENCHMARK(BM_MergeSceneIdleFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
