// The balance bot at full load: the steady strategy playing a board of the top player
// level with every cell taken and every track slot running, nothing drawn and the save in
// memory, as the simulator runs it (ask the strategy; when it does nothing, wait frames
// through its quiet time).
//   - SimulatorFullBoard: game seconds per wall-clock second. Target: at least 10 000.
//     The argument is the wait frame in milliseconds of game time (16 is the normal
//     1/60 s frame).
// The bot keeps playing from run to run, so a run sees it buying, merging and waiting as
// it does for most of a long simulation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchSession.h"
#include "FullBoardSave.h"
#include "app/ApplicationLanguage.h"
#include "board/BoardScene.h"
#include "board/GameManager.h"
#include "board/TrackSlots.h"
#include "foundation/GameData.h"
#include "foundation/LevelData.h"
#include "foundation/PlayerData.h"
#include "sim/SimBoard.h"
#include "sim/SimStrategy.h"
#include "sim/Simulator.h"

namespace {

constexpr int kPlayerLevel = 50;
constexpr int kLongestStart = 900;
// A quiet is cut off after this much play, so a run is many decisions long.
constexpr double kChunkSeconds = 10.0;

struct SimGame : bench::BenchSession {
    explicit SimGame(double waitStep) : step(waitStep) {
        options.seed = 1;
        options.pastTutorial = true;
        options.ads = "none";
        if (!CreatePlatform()) {
            return;
        }
        std::string error;
        if (!GameData::LoadAll(ApplicationLanguage::DefaultDataDir(), error)) {
            failure = "no designer data: " + error;
            return;
        }
        const LevelData& levels = GameData::Assets().levelData;
        // Distinct levels side by side, every slot running: nothing to merge until the bot
        // buys.
        bench::SeedFullBoard(platform->prefs(), kPlayerLevel,
                             levels.GetMaxItemWithLevel(kPlayerLevel),
                             levels.GetMaxItemInPlayWithLevel(kPlayerLevel));
        if (!StartSession()) {
            return;
        }
        board = std::make_unique<SimBoard>(*host, step, nullptr);
        for (int i = 0; i < kLongestStart && !board->IsReady(); ++i) {
            board->ActionFrame();
            board->CloseOpenPanel();
        }
        if (!board->IsReady()) {
            failure = "the board did not open";
            return;
        }
        strategy = SimStrategy::Create("steady");
    }
    static SimGame& Get(double waitStep) {
        static std::unique_ptr<SimGame> game;
        if (!game || game->step != waitStep || !game->failure.empty()) {
            game.reset();
            game = std::make_unique<SimGame>(waitStep);
        }
        return *game;
    }

    double step;
    std::unique_ptr<SimBoard> board;
    std::unique_ptr<SimStrategy> strategy;
};

void BM_SimulatorFullBoard(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const double step = static_cast<double>(state.range(0)) == 16
                            ? Simulator::ActionStep
                            : static_cast<double>(state.range(0)) / 1000.0;
    SimGame& g = SimGame::Get(step);
    if (!g.failure.empty()) {
        state.SkipWithError(g.failure.c_str());
        return;
    }
    const double before = g.board->PlaySeconds();
    auto t0 = Clock::now();
    const bool askEveryFrame = !Simulator::SleepsThroughQuiet("steady");
    for (auto _ : state) {
        Simulator::Play(*g.board, *g.strategy, g.board->PlaySeconds() + kChunkSeconds,
                        askEveryFrame);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const double game = g.board->PlaySeconds() - before;
    int running = 0;
    for (const SimCell& cell : g.board->Cells()) {
        running += cell.running ? 1 : 0;
    }
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0.0;
    state.counters["cells"] = static_cast<double>(g.board->Cells().size());
    state.counters["running"] = running;
    state.counters["best_car"] = SimBoard::BestCarLevel();
}
BENCHMARK(BM_SimulatorFullBoard)->Arg(16)->Arg(50)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
