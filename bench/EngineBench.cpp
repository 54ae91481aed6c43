// The cost of one engine frame: empty, and with a board-sized scene of 500 objects whose
// components all update, 100 running tweens (track cars on the closed path and pulsing
// markers), and 500 timed sequences ticking every frame. Each busy run also reports how
// many empty frames it is worth ("x_empty").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/Waits.h"
#include "engine/tween/Tweens.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/memory/MemoryPreferenceStore.h"

namespace {

// Each frame gets this same step, so the simulated work does not depend on how fast the machine
// runs.
constexpr float kFrame = 1.0f / 60.0f;

// A component with next to no work of its own, so that what is measured is mostly the engine's
// cost of calling it.
class Spinner : public Component {
public:
    float _Angle = 0.0f;
    int _Ticks = 0;

    // Never finishes: each resumption counts one tick and waits for the next frame.
    Sequence Tick() {
        while (true) {
            ++_Ticks;
            co_await NextFrame();
        }
    }

protected:
    // At a delta of 1/60 the angle grows by 1.5 a frame. One subtraction is enough to wrap it as
    // long as a step stays below 360.
    void Update() override {
        _Angle += 90.0f * Time::deltaTime();
        if (_Angle > 360.0f) {
            _Angle -= 360.0f;
        }
    }
};

// The engine is given pointers to the three services, so it is declared last: it is built after
// them and destroyed before them.
struct World {
    ManualClock clock{DateTime::FromFields(2024, 3, 7)};
    SeededRandom random{1};
    MemoryPreferenceStore prefs;
    std::unique_ptr<Engine> engine =
        std::make_unique<Engine>(Engine::Services{&clock, &random, &prefs});
};

// Makes the objects and gives the first `tweens` of them a tween, even indices a path and odd ones
// a scale. With 500 and 100, that is 50 of each and 400 objects without any.
void BuildBoard(World& w, int objects, int tweens, bool withSequences) {
    Engine& e = *w.engine;
    const std::vector<Vec3> track = {{-3, -4, 0}, {3, -4, 0}, {4, 0, 0},
                                     {3, 4, 0},   {-3, 4, 0}, {-4, 0, 0}};
    for (int i = 0; i < objects; ++i) {
        GameObject& o = e.CreateObject("item " + std::to_string(i));
        auto* spinner = o.AddComponent<Spinner>();
        if (withSequences) {
            spinner->StartSequence(spinner->Tick());
        }
        if (i >= tweens) {
            continue;
        }
        if (i % 2 == 0) {
            PathOptions options;
            // Spreads the starting points: only even indices get here, so with six waypoints they
            // start at 0, 2 and 4 in turn.
            options.startWaypoint = i % static_cast<int>(track.size());
            Tweens::DOLocalPath(o.transform(), track, 4.0f, options).SetLoops(-1);
        } else {
            Tweens::DOScale(o.transform(), 1.3f, 0.25f)
                .SetEase(Ease::OutBack)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
    e.Frame(kFrame);  // Start calls and first tween steps out of the way
}

// Reads the clock only before and after the whole run, so its own cost is spread over the frames.
// `frames` must be above zero.
double NanosecondsPerFrame(Engine& e, int frames) {
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        e.Frame(kFrame);
    }
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - begin).count() / frames;
}

// Uses a world of its own, gone again on return, so the baseline leaves no objects in the busy
// one.
double EmptyFrameNanoseconds() {
    World w;
    w.engine->Frame(kFrame);
    NanosecondsPerFrame(*w.engine, 200);  // warm up
    return NanosecondsPerFrame(*w.engine, 5000);
}

// Measures the baseline first, then times the busy loop by hand as well, because the ratio needs a
// figure inside this function. An empty frame of 200 ns and a busy one of 50000 ns give an x_empty
// of 250.
void RunBusy(benchmark::State& state, bool withSequences) {
    const double empty = EmptyFrameNanoseconds();
    World w;
    BuildBoard(w, 500, 100, withSequences);
    auto begin = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    for (auto _ : state) {
        w.engine->Frame(kFrame);
        ++frames;
    }
    auto end = std::chrono::steady_clock::now();
    // Guards the division when the loop ran no iteration.
    double busy = std::chrono::duration<double, std::nano>(end - begin).count() /
                  static_cast<double>(frames > 0 ? frames : 1);
    state.counters["empty_frame_ns"] = empty;
    state.counters["x_empty"] = empty > 0.0 ? busy / empty : 0.0;
    state.SetLabel("500 objects with Update, 100 tweens" +
                   std::string(withSequences ? ", 500 sequences" : ""));
}

// The first frame runs ahead of the loop, so one-time work is not counted.
void BM_EmptyFrame(benchmark::State& state) {
    World w;
    w.engine->Frame(kFrame);
    for (auto _ : state) {
        w.engine->Frame(kFrame);
    }
}
BENCHMARK(BM_EmptyFrame);

void BM_Frame500Objects100Tweens(benchmark::State& state) {
    RunBusy(state, false);
}
BENCHMARK(BM_Frame500Objects100Tweens);

// Differs from the benchmark above only in the sequences, so the gap between the two is their
// cost.
void BM_Frame500Objects100Tweens500Sequences(benchmark::State& state) {
    RunBusy(state, true);
}
BENCHMARK(BM_Frame500Objects100Tweens500Sequences);

}  // namespace
