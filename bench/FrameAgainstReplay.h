// FrameAgainstReplay: the measuring loop of every scene's frame benchmark. Each iteration
// runs one whole game frame (the game's update, its draw list, drawing into an offscreen
// SDL surface of the size asked for), then the bare replay of that frame's list (rebuilt
// every 60 frames, outside the timing). The counters give both averages in milliseconds,
// their ratio and the size of the list.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "BareReplay.h"
#include "app/host/GameHost.h"
#include "engine/render/RenderSystem.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/text/FontLibrary.h"

namespace bench {

// `afterUpdate` runs after each game frame, before its list is built (a scene that holds
// itself at its busiest moment does so there).
inline void MeasureFrameAgainstReplay(benchmark::State& state, GameHost& host, RenderSystem& render,
                                      FontLibrary& fonts, SdlRenderer& target,
                                      const std::function<void()>& afterUpdate = {}) {
    using Clock = std::chrono::steady_clock;
    auto frameOnce = [&] {
        host.RunFrame();
        if (afterUpdate) {
            afterUpdate();
        }
        const DrawList& list = render.BuildList();
        target.Draw(list);
        return &list;
    };
    for (int i = 0; i < 10; ++i) {
        frameOnce();
    }
    SDL_Renderer* sdl = target.renderer();
    BareFrame bare;
    double frame = 0, replay = 0;
    long long n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        const DrawList& list = *frameOnce();
        auto t1 = Clock::now();
        if (n % 60 == 0) {
            state.PauseTiming();
            bare = BareBuilder(sdl, render.textures(), fonts, list).Build(list);
            state.counters["meshes"] = static_cast<double>(list.meshes.size());
            state.counters["sprites"] = static_cast<double>(list.sprites.size());
            state.counters["texts"] = static_cast<double>(list.texts.size());
            state.counters["ribbons"] = static_cast<double>(list.ribbons.size());
            state.ResumeTiming();
        }
        auto t2 = Clock::now();
        DrawBare(sdl, bare);
        auto t3 = Clock::now();
        frame += std::chrono::duration<double, std::milli>(t1 - t0).count();
        replay += std::chrono::duration<double, std::milli>(t3 - t2).count();
        ++n;
    }
    if (n == 0) {
        return;
    }
    state.counters["frame_ms"] = frame / static_cast<double>(n);
    state.counters["bare_ms"] = replay / static_cast<double>(n);
    state.counters["frame_over_bare"] = frame / replay;
}

}  // namespace bench
