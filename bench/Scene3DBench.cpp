// Drawing cost of a racing-like 3D frame in the software renderer: 12 road pieces on a
// ground plane, 72 trees, 24 lamps, the player car and a pool of traffic cars (the car
// models of the game), seen from behind the player, plus a row of interface panels.
//   - Ours: the whole frame through our renderer (culling, shading, depth sort, bands).
//   - Bare: the same triangles and panels replayed with bare SDL calls: the floor.
//   - Batch: the 3D work of Ours alone, before anything is drawn.
//   - Unbanded: the bare replay without cutting large polygons into screen bands (what
//     the bands save in SDL's box-walking fill).
// Arguments: output width, output height, traffic cars.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "art/ArtCars3D.h"
#include "base/TextureLibrary.h"
#include "base/ViewProjection.h"
#include "engine/render/MeshFactory.h"
#include "platform/sdl/SdlMeshBatcher.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

// Times one fixed 3D scene on an offscreen software surface in four ways that share the same draw
// list. Each benchmark builds its own Bench outside the timed loop: BuildScene fills a Scene, the
// renderer draws it a few times, and PrepareBare flattens the list into a banded and an unbanded
// BareFrame for DrawBare to replay. The list refers to meshes by raw pointer while the Scene owns
// them, so the Scene has to outlive every use of its list.
struct Scene {
    std::vector<std::shared_ptr<const Mesh>> meshes;
    DrawList list;

    // The returned pointer stays valid while the vector grows, because growth moves the shared
    // handles and not the meshes.
    const Mesh* Keep(std::shared_ptr<const Mesh> mesh) {
        meshes.push_back(std::move(mesh));
        return meshes.back().get();
    }
    // Takes no ownership: the mesh must have gone through Keep first. The yaw is in degrees, as
    // the half turn of 180 for traffic shows.
    void Put(const Mesh* mesh, Vec3 at, Color color, int order = 0, float yaw = 0.0f) {
        MeshDraw d;
        d.mesh = mesh;
        d.position = at;
        d.rotation = Quat::Euler(0, yaw, 0);
        d.color = color;
        d.sortingOrder = order;
        list.meshes.push_back(d);
    }
};

Scene BuildScene(int traffic) {
    Scene s;
    s.list.camera.orthographic = false;
    s.list.camera.fieldOfView = 60.0f;
    s.list.camera.position = {0, 4.5f, -7};
    s.list.camera.rotation = Quat::Euler(18, 0, 0);
    s.list.camera.farClip = 200.0f;
    s.list.camera.background = Color::FromHex(0x8ECAE6);
    const Mesh* ground = s.Keep(MeshFactory::Plane({120, 260}));
    const Mesh* road = s.Keep(MeshFactory::Plane({8, 20}));
    const Mesh* trunk = s.Keep(MeshFactory::Cylinder(0.2f, 1.6f, 6));
    const Mesh* crown = s.Keep(MeshFactory::Cylinder(1.0f, 1.8f, 8));
    const Mesh* post = s.Keep(MeshFactory::Box({0.15f, 4.0f, 0.15f}));
    const Mesh* lamp = s.Keep(MeshFactory::Box({1.2f, 0.2f, 0.4f}));
    // Ground, road and the rest use orders -2, -1 and 0, and the ground also lies 0.01 under the
    // road, so the two flat surfaces never share a plane.
    s.Put(ground, {0, -0.01f, 100}, Color::FromHex(0x6A994E), -2);
    // The step of 20 matches the length of a piece, so the road runs without gaps, with centres
    // from z = -10 to z = 210.
    for (int i = 0; i < 12; ++i) {
        s.Put(road, {0, 0, -10.0f + 20.0f * i}, Color::FromHex(0x495057), -1);
    }
    // The integer division puts trees in pairs, one on each side: i = 4 and i = 5 both get z = 8.
    // For i = 5 the side is 1 and x is 6.5 + 2 * 1.5 = 9.5.
    for (int i = 0; i < 72; ++i) {
        float side = i % 2 == 0 ? -1.0f : 1.0f;
        float z = -5.0f + (i / 2) * 6.5f;
        float x = side * (6.5f + (i % 3) * 1.5f);
        s.Put(trunk, {x, 0.8f, z}, Color::FromHex(0x7F5539));
        s.Put(crown, {x, 2.4f, z}, Color::FromHex(0x2D6A4F));
    }
    for (int i = 0; i < 24; ++i) {
        float side = i % 2 == 0 ? -1.0f : 1.0f;
        float z = (i / 2) * 20.0f;
        s.Put(post, {side * 4.6f, 2.0f, z}, Color::FromHex(0xADB5BD));
        s.Put(lamp, {side * 4.2f, 4.0f, z}, Color::FromHex(0xFFE066), 0);
    }
    s.Put(s.Keep(ArtCars3D::Build(12)), {0, 0, 0}, Color::White());
    // Lanes cycle through x = -3, -1, 1 and 3, and the first two face the other way. Since 7 and
    // 40 share no factor, the first 40 cars get 40 different build numbers: i = 5 gives 36, and i
    // = 40 is back at 1.
    for (int i = 0; i < traffic; ++i) {
        float lane = -3.0f + (i % 4) * 2.0f;
        s.Put(s.Keep(ArtCars3D::Build(1 + (i * 7) % 40)), {lane, 0, 6.0f + i * 4.5f},
              Color::White(), 0, i % 4 < 2 ? 180.0f : 0.0f);
    }
    // Centres 130 apart and a width of 110 leave gaps of 20, so no panel blends over another.
    for (int i = 0; i < 8; ++i) {
        SpriteDraw panel;
        panel.space = DrawSpace::Screen;
        panel.position = {90.0f + 130.0f * i, 80};
        panel.size = {110, 90};
        panel.tint = Color(0.1f, 0.1f, 0.2f, 0.8f);
        s.list.Add(panel);
    }
    return s;
}

// Holds its own copies of the geometry, so it outlives the batcher that made it.
struct BareFrame {
    Color background;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_Rect> panels;
};

// Runs the list through the batcher once, so a replay pays for drawing only. The unbanded frame
// passes a band height of 0.
BareFrame PrepareBare(const DrawList& list, int w, int h, float bandHeight) {
    BareFrame f;
    f.background = list.camera.background;
    ViewProjection view(list.camera);
    CanvasMapping canvas = CanvasMapping::Fit(w, h);
    SdlMeshBatcher batch;
    batch.SetBandHeight(bandHeight);
    batch.Build(list, view, canvas);
    f.vertices = batch.vertices();
    f.indices = batch.indices();
    for (const SpriteDraw& s : list.sprites) {
        // A sprite's position is its centre, so half the size comes off before mapping: the first
        // panel starts at 90 - 55 = 35 and 80 - 45 = 35 in canvas units. The casts drop fractions
        // of a pixel.
        SDL_FPoint p =
            canvas.ToOutput(s.position.x - s.size.x * 0.5f, s.position.y - s.size.y * 0.5f);
        f.panels.push_back({static_cast<int>(p.x), static_cast<int>(p.y),
                            static_cast<int>(s.size.x * canvas.scale),
                            static_cast<int>(s.size.y * canvas.scale)});
    }
    return f;
}

void DrawBare(SDL_Renderer* r, const BareFrame& f) {
    SDL_SetRenderDrawColor(r, f.background.R8(), f.background.G8(), f.background.B8(), 255);
    SDL_RenderClear(r);
    // With no texture, SDL applies the draw blend mode to the geometry, so this makes the
    // triangles overwrite what is below. The panels need blending switched back on.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, nullptr, f.vertices.data(), static_cast<int>(f.vertices.size()),
                       f.indices.data(), static_cast<int>(f.indices.size()));
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // The panel tint of BuildScene in bytes: 0.1 * 255 is about 26, 0.2 * 255 is 51 and 0.8 * 255
    // is 204. Change both together.
    SDL_SetRenderDrawColor(r, 26, 26, 51, 204);
    SDL_RenderFillRects(r, f.panels.data(), static_cast<int>(f.panels.size()));
    // SDL may queue draw commands; the flush makes the work happen inside the timed iteration.
    SDL_RenderFlush(r);
}

struct Bench {
    Bench(int w, int h, int traffic) : scene(BuildScene(traffic)) {
        renderer = SdlRenderer::CreateOffscreen(pictures, nullptr, w, h);
        // Draws before timing keep first-use costs out of the loop, and give Counters a triangle
        // count in the benchmarks that never call Draw themselves.
        for (int i = 0; i < 3; ++i) {
            renderer->Draw(scene.list);
        }
        bare = PrepareBare(scene.list, w, h, SdlMeshBatcher::DefaultBandHeight);
        unbanded = PrepareBare(scene.list, w, h, 0.0f);
    }
    // Declared before the renderer, which is created with it, so it is destroyed after the
    // renderer.
    TextureLibrary pictures;
    Scene scene;
    std::unique_ptr<SdlRenderer> renderer;
    BareFrame bare;
    BareFrame unbanded;
};

// Reports the renderer's last Draw. For the replays and the batch that is a setup draw, not a
// count of what their loop handled.
void Counters(benchmark::State& state, const Bench& b) {
    state.counters["triangles"] = static_cast<double>(b.renderer->lastTriangleCount());
}

void BM_Scene3DOurs(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            static_cast<int>(state.range(2)));
    for (auto _ : state) {
        b.renderer->Draw(b.scene.list);
    }
    Counters(state, b);
}

void BM_Scene3DBare(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            static_cast<int>(state.range(2)));
    for (auto _ : state) {
        DrawBare(b.renderer->renderer(), b.bare);
    }
    Counters(state, b);
}

// The 3D work alone: culling, projection, shading, the depth sort and the bands.
void BM_Scene3DBatch(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            static_cast<int>(state.range(2)));
    ViewProjection view(b.scene.list.camera);
    CanvasMapping canvas =
        CanvasMapping::Fit(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // One batcher serves all iterations, so its construction is not timed, nor is that of the view
    // and the canvas.
    SdlMeshBatcher batch;
    for (auto _ : state) {
        batch.Build(b.scene.list, view, canvas);
        benchmark::DoNotOptimize(batch.indices().data());
    }
    Counters(state, b);
}

void BM_Scene3DUnbanded(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            static_cast<int>(state.range(2)));
    for (auto _ : state) {
        DrawBare(b.renderer->renderer(), b.unbanded);
    }
    Counters(state, b);
}

// Argument order matters: the benchmarks read width, height and traffic as range 0, 1 and 2.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({648, 1152, 30})->Args({1080, 1920, 30})->Args({648, 1152, 50})->Args({1080, 1920, 50});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Scene3DOurs)->Apply(Sizes);
BENCHMARK(BM_Scene3DBare)->Apply(Sizes);
BENCHMARK(BM_Scene3DUnbanded)->Apply(Sizes);
BENCHMARK(BM_Scene3DBatch)->Apply(Sizes);
