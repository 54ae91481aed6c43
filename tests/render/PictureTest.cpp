// Pictures painted by code: the canvas's shapes and the library that names them.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/PixelCanvas.h"
#include "base/TextureLibrary.h"

namespace {

// Adding up alpha gives the painted area in pixels, because a pixel that is half covered adds 0.5.
// This holds only for opaque paint on a blank canvas, which is why the shape cases use white on a
// fresh one.
float AlphaSum(const PixelCanvas& c) {
    float sum = 0.0f;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            sum += c.GetPixel(x, y).a;
        }
    }
    return sum;
}

TEST(PixelCanvasTest, ShapesCoverTheirAreaWithSoftEdges) {
    struct Case {
        const char* name;
        std::function<void(PixelCanvas&)> paint;
        float area;
    };
    // Each area is the exact formula for its shape. The rounded rectangle loses (4 − π)·8² at its
    // corners, 1200 − 54.9 ≈ 1145. The line has legs of 40 and 30, so it is 50 long and 6 wide,
    // and its two round caps add one disc of radius 3. The ring's stroke of 4 is centred on radius
    // 20, so it runs from 18 to 22.
    const Case cases[] = {
        {"circle",
         [](PixelCanvas& c) {
             c.FillCircle({32, 32}, 20, Color::White());
         },
         Mathf::PI * 400},
        {"ellipse",
         [](PixelCanvas& c) {
             c.FillEllipse({32, 32}, {25, 10}, Color::White());
         },
         Mathf::PI * 250},
        {"rounded rectangle",
         [](PixelCanvas& c) {
             c.FillRoundedRect({10, 12, 40, 30}, 8, Color::White());
         },
         40 * 30 - (4 - Mathf::PI) * 64},
        {"triangle",
         [](PixelCanvas& c) {
             c.FillPolygon({{4, 60}, {60, 60}, {32, 4}}, Color::White());
         },
         0.5f * 56 * 56},
        {"thick line",
         [](PixelCanvas& c) {
             c.DrawLine({10, 10}, {50, 40}, 6, Color::White());
         },
         50 * 6 + Mathf::PI * 9},
        {"ring",
         [](PixelCanvas& c) {
             c.StrokeEllipse({32, 32}, {20, 20}, 4, Color::White());
         },
         Mathf::PI * (22 * 22 - 18 * 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelCanvas canvas(64, 64);
        c.paint(canvas);
        // The tolerance is relative, 1.5 percent: the circle of about 1257 pixels may be off by
        // about 19.
        EXPECT_NEAR(AlphaSum(canvas), c.area, c.area * 0.015f);
        // The area alone could come out right with hard, stair-stepped edges, so partly covered
        // pixels are counted as well.
        int soft = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                float a = canvas.GetPixel(x, y).a;
                soft += a > 0.05f && a < 0.95f ? 1 : 0;
            }
        }
        EXPECT_GT(soft, 10) << "edges are not anti-aliased";
    }
}

TEST(PixelCanvasTest, FractionalRectanglesCoverEdgePixelsPartly) {
    PixelCanvas c(4, 1);
    // The rectangle starts at x 0.5 and is 2 wide, so it ends at 2.5: half of pixel 0, all of
    // pixel 1, half of pixel 2 and nothing of pixel 3.
    c.FillRect({0.5f, 0, 2.0f, 1}, Color::White());
    EXPECT_NEAR(c.GetPixel(0, 0).a, 0.5f, 1e-5f);
    EXPECT_NEAR(c.GetPixel(1, 0).a, 1.0f, 1e-5f);
    EXPECT_NEAR(c.GetPixel(2, 0).a, 0.5f, 1e-5f);
    EXPECT_EQ(c.GetPixel(3, 0).a, 0.0f);
}

TEST(PixelCanvasTest, SelfCrossingPolygonFillsByWinding) {
    PixelCanvas c(100, 100);
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees are two fifths of a turn, so each edge skips a corner and the
        // outline crosses itself. The sine is subtracted because rows count downwards, which puts
        // the first tip at (50, 5), just above the pixel checked at (50, 8). An even-odd fill
        // would leave the middle empty.
        float a = (90.0f + 144.0f * i) * Mathf::Deg2Rad;
        star.push_back({50 + 45 * std::cos(a), 50 - 45 * std::sin(a)});
    }
    c.FillPolygon(star, Color::White());
    EXPECT_EQ(c.GetPixel(50, 50).a, 1.0f);  // the pentagon in the middle is wound twice
    EXPECT_EQ(c.GetPixel(50, 8).a, 1.0f);   // a point of the star
    EXPECT_EQ(c.GetPixel(5, 5).a, 0.0f);
}

TEST(PixelCanvasTest, PaintingBlendsOverWhatIsThere) {
    PixelCanvas c(8, 8);
    c.Clear(Color(0, 0, 1));
    // Red at a quarter alpha keeps three quarters of the blue beneath: r = 0.25, b = 0.75, and
    // alpha stays 0.25 + 0.75 = 1.
    c.FillRect({0, 0, 8, 8}, Color(1, 0, 0, 0.25f));
    Color p = c.GetPixel(3, 3);
    EXPECT_NEAR(p.r, 0.25f, 1e-5f);
    EXPECT_NEAR(p.b, 0.75f, 1e-5f);
    EXPECT_NEAR(p.a, 1.0f, 1e-5f);

    PixelCanvas g(11, 1);
    // The gradient's ends sit on the centres of pixels 0 and 10, so those get the pure end colours
    // and pixel 5, centred at 5.5, gets exactly half.
    g.Fill(Brush::Linear({0.5f, 0}, {10.5f, 0}, Color(0, 0, 0), Color(1, 1, 1)));
    EXPECT_NEAR(g.GetPixel(0, 0).r, 0.0f, 1e-5f);
    EXPECT_NEAR(g.GetPixel(5, 0).r, 0.5f, 1e-5f);
    EXPECT_NEAR(g.GetPixel(10, 0).r, 1.0f, 1e-5f);
}

TEST(PixelCanvasTest, OutlineGoesAroundAndBehindThePaint) {
    PixelCanvas c(40, 40);
    c.FillCircle({20, 20}, 10, Color(1, 0, 0));
    // The outline reaches from the disc's radius of 10 out to 13. The distances below are taken to
    // pixel centres: x = 31 has its centre 11.5 from the middle, so 1.5 beyond the disc.
    c.Outline(3, Color(0, 0, 0));
    EXPECT_EQ(c.GetPixel(20, 20).r, 1.0f);
    Color ring = c.GetPixel(20 + 11, 20);  // just outside the disc
    EXPECT_NEAR(ring.a, 1.0f, 1e-3f);
    EXPECT_NEAR(ring.r, 0.0f, 1e-3f);
    EXPECT_NEAR(c.GetPixel(20 + 12, 20).a, 1.0f, 0.02f);  // 2.5 from the disc's edge
    EXPECT_EQ(c.GetPixel(20 + 14, 20).a, 0.0f);           // 4.5 from it
    EXPECT_EQ(c.GetPixel(0, 0).a, 0.0f);
}

TEST(PixelCanvasTest, ArgbIsStraightAlphaTopRowFirst) {
    PixelCanvas c(2, 2);
    // Half of 255 is 127.5, which must round up to 0x80. Red stays FF because the colour isn't
    // multiplied by its alpha, and column 1 of row 0 lands at index 1.
    c.SetPixel(1, 0, Color(1, 0.5f, 0, 0.5f));
    std::vector<std::uint32_t> px = c.ToArgb();
    ASSERT_EQ(px.size(), 4u);
    EXPECT_EQ(px[1], 0x80FF8000u);
    EXPECT_EQ(px[0], 0u);
}

TEST(TextureLibraryTest, RefusesBadRegistrations) {
    TextureLibrary lib;
    int errors = 0;
    // The lambda holds the counter by reference, so the capture has to be replaced before this
    // test's locals go away.
    Log::SetCapture(
        [&](LogLevel level, std::string_view) { errors += level == LogLevel::Error ? 1 : 0; });
    auto paint = [](PixelCanvas&) {};
    EXPECT_FALSE(lib.Register("", paint, 8, 8));
    EXPECT_FALSE(lib.Register("x", nullptr, 8, 8));
    EXPECT_FALSE(lib.Register("x", paint, 0, 8));
    // One more than the largest side allowed. Each of the four refusals must log exactly one
    // error, which the count below relies on.
    EXPECT_FALSE(lib.Register("x", paint, 8, TextureLibrary::MaxSide + 1));
    Log::SetCapture({});
    EXPECT_EQ(errors, 4);
    EXPECT_FALSE(lib.Has("x"));
}

TEST(TextureLibraryTest, MissingNamesPaintThePlaceholderAndLogOnce) {
    TextureLibrary lib;
    int warnings = 0;
    Log::SetCapture(
        [&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning ? 1 : 0; });
    // The second call asks for another size under the same name, so the single warning shows that
    // logging goes by name and not by picture.
    PixelCanvas a = lib.Paint("car-level-99", 32, 32);
    PixelCanvas b = lib.Paint("car-level-99", 16, 16);
    Log::SetCapture({});
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(a.width(), 32);
    EXPECT_EQ(b.width(), 16);
    Color c = a.GetPixel(0, 0);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 1.0f);
    // Painting the placeholder doesn't register the name: its revision is still 0.
    EXPECT_EQ(lib.Revision("car-level-99"), 0u);
}

TEST(TextureLibraryTest, PaintsAtTheAskedSizeAndTracksReplacements) {
    TextureLibrary lib;
    for (const char* builtIn : {"white", "circle", "rounded-rect", "soft-dot"}) {
        EXPECT_TRUE(lib.Has(builtIn)) << builtIn;
    }
    // An odd side gives the picture a true middle pixel: 16 of 0 to 32.
    PixelCanvas dot = lib.Paint("soft-dot", 33, 33);
    EXPECT_GT(dot.GetPixel(16, 16).a, 0.9f);
    EXPECT_EQ(dot.GetPixel(0, 0).a, 0.0f);

    ASSERT_TRUE(lib.Register(
        "badge", [](PixelCanvas& c) { c.Clear(Color(1, 0, 0)); }, 20, 10));
    std::uint32_t first = lib.Revision("badge");
    EXPECT_EQ(lib.NaturalWidth("badge"), 20);
    EXPECT_EQ(lib.Paint("badge", 5, 7).height(), 7);
    // Registering a taken name replaces its painter instead of failing. The revision has to change
    // with it, so that a holder of an older picture can tell it is stale; only the difference
    // matters, not the value.
    ASSERT_TRUE(lib.Register(
        "badge", [](PixelCanvas& c) { c.Clear(Color(0, 1, 0)); }, 20, 10));
    EXPECT_NE(lib.Revision("badge"), first);
    EXPECT_EQ(lib.Paint("badge", 4, 4).GetPixel(1, 1).g, 1.0f);
    EXPECT_EQ(lib.Paint("badge", 0, -3).width(), 1) << "sizes are clamped, not refused";
}

}  // namespace
