// The bottom of a frame that stays the same is copied from one kept picture: the frame
// must come out exactly as if every item had been drawn, and follow any change at once.
#include <cstring>

#include "RenderTestSupport.h"
#include "platform/sdl/SdlStaticLayer.h"

namespace {

constexpr int kSettle = SdlStaticLayer::StableFrames + 2;

bool SameBytes(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->pitch != b->pitch) {
        return false;
    }
    return std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h) == 0;
}

SpriteDraw WorldSprite(const std::string& texture, Vec3 at, Vec2 size, Color tint, int order) {
    SpriteDraw s;
    s.texture = texture;
    s.position = at;
    s.size = size;
    s.tint = tint;
    s.sortingOrder = order;
    return s;
}

// A board-like frame: translucent track pieces, a turned car, a label, a HUD bar, and a
// moving thing on top of them all.
DrawList BoardLike(float movingX) {
    DrawList list;
    list.Add(WorldSprite("rounded-rect", {0, 2, 0}, {9, 9}, Color(0.9f, 0.3f, 0.3f), -30));
    list.Add(WorldSprite("rounded-rect", {0, 2, 0}, {7, 7}, Color(0.5f, 0.5f, 0.6f), -29));
    list.Add(WorldSprite("circle", {0, 2, 0}, {4, 4}, Color(0.3f, 0.8f, 0.3f, 0.7f), -28));
    SpriteDraw turned = WorldSprite("rounded-rect", {2, -3, 0}, {1.5f, 0.8f}, Color::White(), 1);
    turned.rotationDegrees = 33.0f;
    list.Add(turned);
    TextDraw label;
    label.text = "0/1";
    label.position = {540, 700, 0};
    label.boxSize = {300, 90};
    label.fontSize = 60;
    list.Add(label);
    list.Add(ScreenRect({540, 75}, {1080, 150}, Color(0.0f, 0.0f, 0.1f, 0.78f)));
    list.Add(WorldSprite("circle", {movingX, 2, 0}, {1, 1}, Color(1.0f, 0.9f, 0.2f), 40));
    return list;
}

class SteadyLayerTest : public ::testing::Test {
protected:
    // Letterboxed, so the layer also holds the black bars.
    SteadyLayerTest() : fx(500, 960, true), reference(500, 960, true) {
        reference.renderer->UseSteadyLayer(false);
    }

    // Draws the list on both renderers: the reference draws every item every frame.
    void Draw(const DrawList& list) {
        fx.Draw(list);
        reference.Draw(list);
    }
    bool SameAsReference() const { return SameBytes(fx.frame.get(), reference.frame.get()); }

    OffscreenFixture fx;
    OffscreenFixture reference;
};

TEST_F(SteadyLayerTest, KeptBottomGivesTheSamePixelsAsDrawingEverything) {
    for (int frame = 0; frame < kSettle; ++frame) {
        // Only the top item moves; everything under it holds still.
        DrawList list = BoardLike(-3.0f + frame * 0.1f);
        Draw(list);
        ASSERT_TRUE(SameAsReference()) << "frame " << frame;
    }
    // The world items under the moving one come from the kept picture; the screen items
    // are drawn above it.
    EXPECT_EQ(fx.renderer->lastSteadyCount(), 4u);
}

TEST_F(SteadyLayerTest, AChangeUnderTheTopShowsAtOnce) {
    DrawList list = BoardLike(0.0f);
    for (int frame = 0; frame < kSettle; ++frame) {
        Draw(list);
    }
    ASSERT_GT(fx.renderer->lastSteadyCount(), 0u);

    struct Case {
        const char* what;
        void (*change)(DrawList&);
    };
    const Case cases[] = {
        {"track tint", [](DrawList& l) { l.sprites[1].tint = Color(0.2f, 0.2f, 0.9f); }},
        {"car turned", [](DrawList& l) { l.sprites[3].rotationDegrees = 80.0f; }},
        {"label text", [](DrawList& l) { l.texts[0].text = "1/1"; }},
        {"background", [](DrawList& l) { l.camera.background = Color(0.4f, 0.1f, 0.1f); }},
        {"item gone", [](DrawList& l) { l.sprites[2].tint.a = 0.0f; }},
    };
    for (const Case& c : cases) {
        DrawList changed = list;
        c.change(changed);
        Draw(changed);
        EXPECT_TRUE(SameAsReference()) << c.what;
        // And back: the old frame again, whatever the layer holds now.
        Draw(list);
        EXPECT_TRUE(SameAsReference()) << c.what << " undone";
    }
}

TEST_F(SteadyLayerTest, AReplacedPictureIsNotShownFromTheOldLayer) {
    DrawList list = BoardLike(0.0f);
    for (int frame = 0; frame < kSettle; ++frame) {
        fx.Draw(list);
    }
    ASSERT_GT(fx.renderer->lastSteadyCount(), 0u);
    const Color green(0.0f, 1.0f, 0.0f);
    fx.pictures.Register(
        "rounded-rect", [green](PixelCanvas& c) { c.Clear(green); }, 64, 64);
    fx.Draw(list);
    // The inner track piece, green under its tint now, between the infield and the edge.
    Rgb expected = Rgb::Of(green * Color(0.5f, 0.5f, 0.6f));
    Rgb seen = fx.AtReference(540.0f, 460.0f);
    EXPECT_TRUE(seen.Near(expected)) << seen << " instead of " << expected;
}

TEST_F(SteadyLayerTest, FramesWithMeshesAreDrawnWhole) {
    static const Mesh cube = [] {
        Mesh m;
        m.vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
        m.indices = {0, 1, 2};
        return m;
    }();
    DrawList list = BoardLike(0.0f);
    MeshDraw mesh;
    mesh.mesh = &cube;
    list.meshes.push_back(mesh);
    for (int frame = 0; frame < kSettle; ++frame) {
        Draw(list);
    }
    EXPECT_EQ(fx.renderer->lastSteadyCount(), 0u);
    EXPECT_TRUE(SameAsReference());
}

TEST_F(SteadyLayerTest, TheMinutesCleanUpKeepsALayerInUseAndDropsAnIdleOne) {
    DrawList list = BoardLike(0.0f);
    for (int frame = 0; frame < kSettle; ++frame) {
        Draw(list);
    }
    const std::size_t steady = fx.renderer->lastSteadyCount();
    ASSERT_GT(steady, 0u);
    fx.renderer->ReleaseUnusedMemory();
    Draw(list);
    EXPECT_EQ(fx.renderer->lastSteadyCount(), steady) << "the layer in use was dropped";
    EXPECT_TRUE(SameAsReference());

    // A frame that changes its bottom uses no layer; the clean-up then lets it go, and
    // it is made again once the frame holds still.
    DrawList moved = list;
    moved.sprites[0].position.x += 0.5f;
    Draw(moved);
    ASSERT_EQ(fx.renderer->lastSteadyCount(), 0u);
    fx.renderer->ReleaseUnusedMemory();
    for (int frame = 0; frame < kSettle; ++frame) {
        Draw(moved);
        ASSERT_TRUE(SameAsReference()) << "frame " << frame;
    }
    EXPECT_EQ(fx.renderer->lastSteadyCount(), steady);
}

}  // namespace
