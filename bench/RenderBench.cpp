// Drawing cost of one busy frame (300 sprites, 40 texts, 20 lit boxes) in the software
// renderer at the full 1080×1920 reference size:
//   - through our renderer (sorting, projection, texture and text caches),
//   - replayed with bare SDL calls from precomputed textures, rectangles and vertices,
//     using the cheapest call for each item (plain and turned copies, the inked part of
//     each text): the floor this backend allows,
//   - the bare replay with pictures at their natural size, drawn scaled (what building
//     pictures at their drawn size saves),
//   - an empty frame (clear and flush).
// RenderOverhead runs ours and the bare replay alternately and reports the ratio.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/TextureLibrary.h"
#include "base/ViewProjection.h"
#include "engine/render/MeshFactory.h"
#include "platform/sdl/SdlMeshBatcher.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"

namespace {

// Both the offscreen renderer in Bench and the canvas mapping in PrepareBare use this size. They
// must agree, or the bare copies land on other pixels than the renderer's own and the ratio
// compares different work.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kSprites = 300;
constexpr int kTexts = 40;
constexpr int kBoxes = 20;
// The first 20 sprites are turned, by 15 to 186 degrees (15 + 19 * 9), so they take the dearer
// turned copy in the replay; the other 280 take the plain one.
constexpr int kRotated = 20;
const char* const kPictures[] = {"car-1", "car-2", "car-3", "coin", "circle", "rounded-rect"};

// The painters place their shapes as fractions of the canvas size, so one picture can be painted
// at any size. PrepareBare relies on this when it asks for pictures at their drawn size instead of
// the registered 128 or 64 pixels.
void RegisterPictures(TextureLibrary& lib) {
    const Color bodies[] = {Color(0.9f, 0.2f, 0.2f), Color(0.2f, 0.6f, 0.9f),
                            Color(0.95f, 0.8f, 0.2f)};
    for (int i = 0; i < 3; ++i) {
        // The painter captures this by value because it runs again long after the loop and the
        // bodies array are gone.
        Color body = bodies[i];
        lib.Register(
            "car-" + std::to_string(i + 1),
            [body](PixelCanvas& c) {
                Vec2 s = c.size();
                c.FillRoundedRect({s.x * 0.1f, s.y * 0.3f, s.x * 0.8f, s.y * 0.45f}, s.y * 0.12f,
                                  Brush::Linear({0, s.y * 0.3f}, {0, s.y * 0.75f}, body,
                                                body * Color(0.6f, 0.6f, 0.6f)));
                c.FillRoundedRect({s.x * 0.28f, s.y * 0.15f, s.x * 0.44f, s.y * 0.25f}, s.y * 0.08f,
                                  Color(0.7f, 0.9f, 1.0f));
                c.FillCircle({s.x * 0.3f, s.y * 0.75f}, s.y * 0.12f, Color(0.1f, 0.1f, 0.1f));
                c.FillCircle({s.x * 0.7f, s.y * 0.75f}, s.y * 0.12f, Color(0.1f, 0.1f, 0.1f));
                c.Outline(2, Color(0.05f, 0.05f, 0.1f));
            },
            128, 128);
    }
    lib.Register(
        "coin",
        [](PixelCanvas& c) {
            Vec2 s = c.size();
            c.FillCircle(s * 0.5f, s.x * 0.45f, Color(1.0f, 0.8f, 0.1f));
            c.StrokeEllipse(s * 0.5f, s * 0.33f, s.x * 0.06f, Color(0.8f, 0.5f, 0.05f));
        },
        64, 64);
}

// The frame every benchmark draws.
DrawList BuildScene(const Mesh& box) {
    DrawList list;
    for (int i = 0; i < kBoxes; ++i) {
        MeshDraw m;
        // The list keeps only the address, so the mesh must outlive every list built here; Bench
        // holds both.
        m.mesh = &box;
        // Four rows of five: box 7 stands in column 2 of row 1, at x = -4 + 2 * 2 = 0 and y = 6 -
        // 1.6 = 4.4.
        m.position = {-4.0f + (i % 5) * 2.0f, 6.0f - (i / 5) * 1.6f, 0};
        m.rotation = Quat::Euler(30, 45 + i * 7.0f, 0);
        m.color = Color(0.3f + 0.03f * i, 0.5f, 0.9f - 0.03f * i);
        list.meshes.push_back(m);
    }
    for (int i = 0; i < kSprites; ++i) {
        SpriteDraw s;
        s.texture = kPictures[i % std::size(kPictures)];
        // Twenty rows of fifteen. Columns are 0.68 apart for sprites 0.64 wide, but rows are only
        // 0.45 apart, so neighbouring rows overlap and the drawing order shows in the result.
        s.position = {-4.8f + (i % 15) * 0.68f, -0.5f - (i / 15) * 0.45f, 0};
        s.size = {0.64f, 0.64f};
        // Every seventh sprite is translucent, which forces blending even where its picture has no
        // transparent pixel.
        s.tint = i % 7 == 0 ? Color(1, 1, 1, 0.7f) : Color::White();
        s.rotationDegrees = i < kRotated ? 15.0f + i * 9.0f : 0.0f;
        // Orders cycle 0, 1, 2 through the list, so the sprites arrive unsorted and the sort has
        // real work to do.
        s.sortingOrder = i % 3;
        list.Add(s);
    }
    for (int i = 0; i < kTexts; ++i) {
        TextDraw t;
        // Each label is different, from "Level 1  3750K" to "Level 40  52500K", so no two texts
        // can share one rasterised picture.
        t.text = "Level " + std::to_string(i + 1) + "  " + std::to_string((i + 3) * 1250) + "K";
        t.position = {150.0f + (i % 4) * 260.0f, 1150.0f + (i / 4) * 75.0f};
        t.boxSize = {250, 60};
        t.fontSize = 32;
        t.space = DrawSpace::Screen;
        t.color = Color(1, 1, 1);
        list.Add(t);
    }
    return list;
}

// Everything the bare replay needs, made once.
struct BareFrame {
    struct Copy {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};  // empty: the whole texture
        SDL_Rect dst{};
        Color tint;
        bool blend = true;
        double angle = 0.0;  // clockwise, as SDL turns
    };
    // Owns the textures that the copies point to by raw pointer, so it has to live as long as they
    // do.
    std::vector<SdlTexturePtr> owned;
    std::vector<Copy> copies;
    std::vector<SDL_Vertex> meshVertices;
    std::vector<int> meshIndices;
    Color background;
};

SdlTexturePtr Upload(SDL_Renderer* r, const PixelCanvas& canvas, bool& opaque) {
    std::vector<std::uint32_t> px = canvas.ToArgb();
    opaque = true;
    for (std::uint32_t p : px) {
        // The top byte of an ARGB pixel is its alpha. A single pixel below 0xFF makes the whole
        // picture count as see-through.
        opaque = opaque && (p >> 24) == 0xFF;
    }
    SdlTexturePtr t(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      canvas.width(), canvas.height()));
    // The pitch is in bytes, four for each pixel. SDL copies the pixels here, so the vector may go
    // when the function returns.
    SDL_UpdateTexture(t.get(), nullptr, px.data(), canvas.width() * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

// `naturalSize`: pictures at their registered size, stretched by SDL at every draw.
BareFrame PrepareBare(SDL_Renderer* r, const TextureLibrary& lib, FontLibrary& fonts,
                      const DrawList& list, bool naturalSize) {
    BareFrame f;
    f.background = list.camera.background;
    ViewProjection view(list.camera);
    CanvasMapping canvas = CanvasMapping::Fit(kWidth, kHeight);
    // The boxes are projected and lit once, here, and the replay keeps its own copy of the
    // vertices. That work therefore counts in the renderer's time but not in the bare time.
    SdlMeshBatcher meshes;
    meshes.Build(list, view, canvas);
    f.meshVertices = meshes.vertices();
    f.meshIndices = meshes.indices();

    std::vector<const SpriteDraw*> sorted;
    for (const SpriteDraw& s : list.sprites) {
        sorted.push_back(&s);
    }
    // Stability matters because many sprites share an order: sprites 0 and 3 both have order 0 and
    // must keep their list order where they overlap.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SpriteDraw* a, const SpriteDraw* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const SpriteDraw* s : sorted) {
        Vec3 at = view.WorldToScreen(s->position);
        float ppu = view.PixelsPerUnit(at.z) * canvas.scale;
        int w = static_cast<int>(std::lround(s->size.x * ppu));
        int h = static_cast<int>(std::lround(s->size.y * ppu));
        // Only the painted size changes with naturalSize. The target rectangle stays w by h, so
        // both replays cover the same pixels and differ just in the stretching.
        int pw = naturalSize ? lib.NaturalWidth(s->texture) : w;
        int ph = naturalSize ? lib.NaturalHeight(s->texture) : h;
        bool opaque = false;
        // Every sprite gets a texture of its own, even when its picture repeats, so the replay
        // needs no lookup.
        f.owned.push_back(Upload(r, lib.Paint(s->texture, pw, ph), opaque));
        BareFrame::Copy c;
        c.texture = f.owned.back().get();
        c.tint = s->tint;
        // Blending is dropped only when every pixel is opaque and the tint is at full alpha; then
        // a straight overwrite gives the same picture for less work.
        c.blend = !(opaque && s->tint.a >= 1.0f);
        float cx = canvas.originX + at.x * canvas.scale;
        float cy = canvas.originY + at.y * canvas.scale;
        // Turns the centre into a top-left corner: a centre at 100 with a width of 64 gives 68.
        c.dst = {static_cast<int>(std::lround(cx - w * 0.5f)),
                 static_cast<int>(std::lround(cy - h * 0.5f)), w, h};
        // The sign flips because SDL turns clockwise, so 15 degrees becomes -15. An unturned
        // sprite yields -0.0, which equals 0.0 and so still takes the plain copy.
        c.angle = -s->rotationDegrees;
        if (c.angle != 0.0) {
            c.blend = true;
        }
        f.copies.push_back(std::move(c));
    }

    TextRasterizer rasterizer(fonts);
    for (const TextDraw& t : list.texts) {
        TextStyle style;
        style.font = t.font;
        style.size = t.fontSize;
        RasterizedText raster = rasterizer.Rasterize(t.text, style, static_cast<int>(t.boxSize.x),
                                                     static_cast<int>(t.boxSize.y));
        // A text that yields no surface is left out of the replay.
        if (!raster.surface) {
            continue;
        }
        f.owned.emplace_back(SDL_CreateTextureFromSurface(r, raster.surface.get()));
        BareFrame::Copy c;
        c.texture = f.owned.back().get();
        c.tint = t.color;
        SDL_FPoint at = canvas.ToOutput(t.position.x, t.position.y);
        const TextRect& ink = raster.metrics.inkRect;
        c.src = {ink.x, ink.y, ink.w, ink.h};
        // The whole surface is centred on the text's position, then shifted to its inked part.
        // With the centre at 150, a surface 200 wide and ink starting at 10, the copy starts at
        // 150 - 100 + 10 = 60. Source and target sizes match, so nothing is stretched.
        c.dst = {static_cast<int>(std::lround(at.x - raster.surface->w * 0.5f)) + ink.x,
                 static_cast<int>(std::lround(at.y - raster.surface->h * 0.5f)) + ink.y, ink.w,
                 ink.h};
        f.copies.push_back(std::move(c));
    }
    return f;
}

// Replays in a fixed order: clear, boxes, sprites, texts. The textures belong to the SDL renderer
// they were made with, so r must be the one given to PrepareBare.
void DrawBare(SDL_Renderer* r, const BareFrame& f) {
    SDL_SetRenderDrawColor(r, f.background.R8(), f.background.G8(), f.background.B8(), 255);
    SDL_RenderClear(r);
    // Geometry without a texture follows the draw blend mode, so this makes the boxes overwrite
    // the background.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, nullptr, f.meshVertices.data(), static_cast<int>(f.meshVertices.size()),
                       f.meshIndices.data(), static_cast<int>(f.meshIndices.size()));
    for (const BareFrame::Copy& c : f.copies) {
        SDL_SetTextureColorMod(c.texture, c.tint.R8(), c.tint.G8(), c.tint.B8());
        SDL_SetTextureAlphaMod(c.texture, c.tint.A8());
        SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const SDL_Rect* src = c.src.w > 0 ? &c.src : nullptr;
        if (c.angle != 0.0) {
            SDL_RenderCopyEx(r, c.texture, src, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
        } else {
            SDL_RenderCopy(r, c.texture, src, &c.dst);
        }
    }
    // SDL may queue draw calls; flushing makes the drawing happen inside the caller's timed span.
    SDL_RenderFlush(r);
}

// One renderer, its pictures and fonts, the scene and its bare replays, shared by all runs.
struct Bench {
    // The order is binding: pictures are registered before anything draws them, and the replays
    // need both the finished list and the renderer's SDL handle.
    Bench() {
        RegisterPictures(pictures);
        renderer = SdlRenderer::CreateOffscreen(pictures, &fonts, kWidth, kHeight);
        list = BuildScene(*box);
        // Warm the caches: sizes count as steady after a few frames.
        for (int i = 0; i < 5; ++i) {
            renderer->Draw(list);
        }
        bare = PrepareBare(renderer->renderer(), pictures, fonts, list, false);
        bareScaled = PrepareBare(renderer->renderer(), pictures, fonts, list, true);
    }
    // Built on the first call. Each benchmark calls this before its loop, which keeps the setup
    // out of the timings.
    static Bench& Get() {
        static Bench bench;
        return bench;
    }

    TextureLibrary pictures;
    FontLibrary fonts;
    std::shared_ptr<const Mesh> box = MeshFactory::Box(Vec3::One() * 1.2f);
    // Declared after the pictures and fonts it uses and before the bare frames. Members are
    // destroyed in reverse, so the replay textures go before the SDL renderer that made them.
    std::unique_ptr<SdlRenderer> renderer;
    DrawList list;
    BareFrame bare;
    BareFrame bareScaled;
};

void BM_RenderFrameOurs(benchmark::State& state) {
    Bench& b = Bench::Get();
    for (auto _ : state) {
        b.renderer->Draw(b.list);
    }
    // Read after the loop, so the counter costs the timed frames nothing.
    state.counters["textures"] = static_cast<double>(b.renderer->pictures().TextureCount());
}
BENCHMARK(BM_RenderFrameOurs)->Unit(benchmark::kMillisecond);

void BM_RenderFrameBare(benchmark::State& state) {
    Bench& b = Bench::Get();
    for (auto _ : state) {
        DrawBare(b.renderer->renderer(), b.bare);
    }
}
BENCHMARK(BM_RenderFrameBare)->Unit(benchmark::kMillisecond);

void BM_RenderFrameBareScaledPictures(benchmark::State& state) {
    Bench& b = Bench::Get();
    for (auto _ : state) {
        DrawBare(b.renderer->renderer(), b.bareScaled);
    }
}
BENCHMARK(BM_RenderFrameBareScaledPictures)->Unit(benchmark::kMillisecond);

void BM_RenderEmptyFrame(benchmark::State& state) {
    Bench& b = Bench::Get();
    DrawList empty;
    for (auto _ : state) {
        b.renderer->Draw(empty);
    }
}
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond);

// Ours and bare, interleaved so both see the same machine state; the ratio is the
// renderer's own cost on top of what SDL must do anyway.
void BM_RenderOverhead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Bench& b = Bench::Get();
    DrawList empty;
    double ours = 0, bare = 0, scaled = 0, blank = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        b.renderer->Draw(b.list);
        auto t1 = Clock::now();
        DrawBare(b.renderer->renderer(), b.bare);
        auto t2 = Clock::now();
        DrawBare(b.renderer->renderer(), b.bareScaled);
        auto t3 = Clock::now();
        b.renderer->Draw(empty);
        auto t4 = Clock::now();
        // Neighbouring spans share a clock reading: t1 ends our frame and starts the bare one,
        // leaving no gap between them.
        ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
        bare += std::chrono::duration<double, std::milli>(t2 - t1).count();
        scaled += std::chrono::duration<double, std::milli>(t3 - t2).count();
        blank += std::chrono::duration<double, std::milli>(t4 - t3).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["bare_ms"] = bare / n;
    // A ratio of total times, not a mean of per-frame ratios: 600 ms against 400 ms gives 1.5,
    // however single frames varied.
    state.counters["ours_over_bare"] = ours / bare;
    state.counters["scaled_over_bare"] = scaled / bare;
    state.counters["empty_ms"] = blank / n;
}
// One iteration draws four frames, so the time google-benchmark prints for it is their sum; the
// counters hold the separate figures.
BENCHMARK(BM_RenderOverhead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
