// The swing challenge at its busiest: the camera zoomed out to size 30 over the densest
// part of the first batch of anchors, with the game-over panel fading in.
//   - SwingFrame: one whole frame (the game's update, then its list drawn into a software
//     surface of the default window's size, 648×1152), as a ratio to the bare SDL replay
//     of that frame's list. Targets: at most 1.2 times the replay and 12 ms.
//   - SwingFrameFullSize: the same frame at 1080×1920, for the record.
//
// The bare replay draws every item of the list with plain SDL copies, as the merge scene's
// benchmark does.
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
#include "app/host/GameHost.h"
#include "app/host/GameSystems.h"
#include "app/host/LaunchOptions.h"
#include "app/host/Platform.h"
#include "base/Log.h"
#include "base/TextureLibrary.h"
#include "base/ViewProjection.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UICanvasGroup.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameData.h"
#include "foundation/PlayerData.h"
#include "platform/sdl/SdlMeshBatcher.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"
#include "swing/AnchorCreation.h"
#include "swing/ObjectFollow.h"
#include "swing/SwingScene.h"
#include "swing/UIManagerSwing.h"

#include "BenchSession.h"
#include "FrameAgainstReplay.h"

namespace {

// ---- The swing scene at its busiest ------------------------------------------------------

// The first batch lies between y = 10 and about y = 400; its middle is the densest view.
constexpr float kDenseY = 200.0f;

struct SwingGame : bench::BenchSession {
    SwingGame() {
        if (!CreatePlatform()) {
            return;
        }
        platform->prefs().SetInt("showedTut", 1);
        if (!StartSession()) {
            return;
        }
        OpenFromTheBoard(SwingScene::kName, 150);
        if (!UIManagerSwing::Instance()) {
            failure = "the swing scene did not open";
            return;
        }
        // Zoomed out over the column, as after a flight, with the game-over panel on its way.
        Camera* camera = Camera::main(engine());
        if (ObjectFollow* follow = camera->gameObject().GetComponentInParent<ObjectFollow>()) {
            follow->SetEnabled(false);
        }
        camera->orthographicSize = 30.0f;
        camera->transform().SetPosition({0, kDenseY, -10});
        UIManagerSwing::Instance()->FadeTitlePanel();
        UIManagerSwing::Instance()->FadeGameOverPanel();
        renderer = dynamic_cast<SdlRenderer*>(&platform->renderer());
        if (!renderer) {
            failure = "the headless renderer is not the SDL one";
        }
    }
    static SwingGame& Get() {
        static SwingGame game;
        return game;
    }
    Engine& engine() { return host->engine(); }
    RenderSystem& render() { return host->systems().render(); }
    // The game-over panel keeps fading in: halfway, every frame.
    void HoldFade() {
        if (UIManagerSwing* ui = UIManagerSwing::Instance()) {
            if (UICanvasGroup* g = ui->gameOverCanvasGroup.get()) {
                g->alpha = 0.6f;
            }
        }
    }

    SdlRenderer* renderer = nullptr;
};

void Measure(benchmark::State& state, int width, int height) {
    SwingGame& g = SwingGame::Get();
    if (!g.failure.empty()) {
        state.SkipWithError(g.failure.c_str());
        return;
    }
    auto target =
        SdlRenderer::CreateOffscreen(g.render().textures(), &g.platform->fonts(), width, height);
    bench::MeasureFrameAgainstReplay(state, *g.host, g.render(), g.platform->fonts(), *target,
                                     [&g] { g.HoldFade(); });
    const AnchorCreation* anchors = g.engine().FindObjectOfType<AnchorCreation>(true);
    state.counters["anchors"] = anchors ? static_cast<double>(anchors->anchors().size()) : 0;
    state.counters["anchors_drawn"] = anchors ? anchors->AnchorsDrawn() : 0;
}

void BM_SwingFrame(benchmark::State& state) {
    Measure(state, 648, 1152);
}
BENCHMARK(BM_SwingFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_SwingFrameFullSize(benchmark::State& state) {
    Measure(state, 1080, 1920);
}
BENCHMARK(BM_SwingFrameFullSize)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
