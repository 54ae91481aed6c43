// Texts on the canvas: where they hang, how big they come out, and what stays cached.
#include "RenderTestSupport.h"

namespace {

// Judges drawn text by its bright pixels and not by the shapes of its letters. A test builds a
// TextDraw with Label and draws it through OffscreenFixture; FindInk then scans that frame for the
// count and bounds of the ink in reference pixels, which makes outputs of different sizes
// comparable. The cache test instead calls the renderer directly and looks only at how many text
// textures are kept.
struct Ink {
    int count = 0;
    // The bounds start inside out, so the first bright pixel sets all four. Without ink the height
    // is hugely negative, so check the count or the height before comparing bounds.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    float height() const { return maxY - minY; }
};

// Bright pixels of the frame, in reference pixels.
Ink FindInk(const OffscreenFixture& fx) {
    Ink ink;
    CanvasMapping m = fx.renderer->Canvas();
    for (int y = 0; y < fx.frame->h; ++y) {
        for (int x = 0; x < fx.frame->w; ++x) {
            Rgb c = fx.At(x, y);
            // The three channels must average at least 150, which leaves out the background and
            // the faint rims of the letters.
            if (c.r + c.g + c.b < 3 * 150) {
                continue;
            }
            // The middle of the pixel is converted, not its corner: at scale 0.5 with no offset,
            // pixel 270 becomes 270.5 / 0.5 = 541.
            Vec2 r = m.ToReference({x + 0.5f, y + 0.5f});
            ++ink.count;
            ink.minX = std::min(ink.minX, r.x);
            ink.maxX = std::max(ink.maxX, r.x);
            ink.minY = std::min(ink.minY, r.y);
            ink.maxY = std::max(ink.maxY, r.y);
        }
    }
    return ink;
}

TextDraw Label(const char* text, Vec2 at) {
    TextDraw t;
    t.text = text;
    t.position = at;
    t.fontSize = 60;
    return t;
}

TEST(TextDrawingTest, BoxlessTextHangsFromItsAnchor) {
    struct Case {
        TextAnchor anchor;
        // Which side of the position the ink must be on: −1 before, +1 after, 0 around.
        int sideX;
        int sideY;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 1, 1},    {TextAnchor::LowerRight, -1, -1},
        {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::UpperCenter, 0, 1},
        {TextAnchor::MiddleLeft, 1, 0},
    };
    const Vec2 at{540, 960};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        OffscreenFixture fx(540, 960, true);
        TextDraw t = Label("Anchor", at);
        t.boxSize = {0, 0};
        t.anchor = c.anchor;
        DrawList list;
        list.Add(t);
        fx.Draw(list);
        Ink ink = FindInk(fx);
        ASSERT_GT(ink.count, 100);
        // A one-sided anchor allows 4 reference pixels of overhang. The centred case allows 20,
        // because the middle of the ink need not be the middle of the line: "Anchor" has tall
        // letters but none that hang below.
        auto check = [](int side, float lo, float hi, float pos) {
            if (side > 0) {
                EXPECT_GE(lo, pos - 4);
            } else if (side < 0) {
                EXPECT_LE(hi, pos + 4);
            } else {
                EXPECT_NEAR((lo + hi) / 2, pos, 20);
            }
        };
        check(c.sideX, ink.minX, ink.maxX, at.x);
        check(c.sideY, ink.minY, ink.maxY, at.y);
    }
}

TEST(TextDrawingTest, SizeFollowsTheOutputAndTheWorldScale) {
    auto inkHeight = [](int outputHeight, DrawSpace space, float pixelsPerUnit) {
        // Keeping 9:16 avoids a letterbox, so heights 1920 and 960 give scales of exactly 1 and
        // 0.5.
        OffscreenFixture fx(outputHeight * 9 / 16, outputHeight, true);
        TextDraw t = Label("Hg", {540, 960});
        t.space = space;
        if (space == DrawSpace::World) {
            t.position = {0, 0, 0};
            t.boxSize = {0, 0};
            t.worldPixelsPerUnit = pixelsPerUnit;
        }
        DrawList list;
        list.Add(t);
        fx.Draw(list);
        return FindInk(fx).height();
    };
    float full = inkHeight(1920, DrawSpace::Screen, 0);
    float half = inkHeight(960, DrawSpace::Screen, 0);
    ASSERT_GT(full, 30.0f);
    // Same size on the reference canvas whatever the output's resolution.
    EXPECT_NEAR(half, full, full * 0.1f);
    // The default camera shows 100 reference pixels per world unit.
    EXPECT_NEAR(inkHeight(960, DrawSpace::World, 100), full, full * 0.1f);
    // At 50 text pixels per unit each one covers 2 reference pixels, so the ink doubles, and the
    // tolerance with it.
    EXPECT_NEAR(inkHeight(960, DrawSpace::World, 50), 2 * full, full * 0.2f);
}

TEST(TextDrawingTest, UnchangedTextsStayCachedAndOldOnesGo) {
    OffscreenFixture fx(540, 960, true);
    DrawList list;
    list.Add(Label("Coins 100", {540, 500}));
    for (int frame = 0; frame < 10; ++frame) {
        fx.renderer->Draw(list);
    }
    EXPECT_EQ(fx.renderer->texts().Count(), 1u);
    // A counter ticking every frame makes a text a frame; the old ones are let go.
    for (int frame = 0; frame < 3 * static_cast<int>(SdlTextTextures::EvictAfterFrames); ++frame) {
        list.texts[0].text = "Coins " + std::to_string(frame);
        fx.renderer->Draw(list);
    }
    // Without eviction the count would grow to about three times EvictAfterFrames; the bound is
    // one such span plus 60 to spare.
    EXPECT_LE(fx.renderer->texts().Count(), SdlTextTextures::EvictAfterFrames + 60);
}

TEST(TextDrawingTest, TextsWithoutFontsOrContentDrawNothing) {
    for (bool withFonts : {false, true}) {
        OffscreenFixture fx(540, 960, withFonts);
        DrawList list;
        list.Add(Label(withFonts ? "" : "No fonts", {540, 960}));
        TextDraw clear = Label("Invisible", {540, 600});
        // Only the round with fonts puts this to the test, as no text can appear without them.
        clear.color.a = 0;
        list.Add(clear);
        fx.Draw(list);
        EXPECT_EQ(FindInk(fx).count, 0);
    }
}

}  // namespace
