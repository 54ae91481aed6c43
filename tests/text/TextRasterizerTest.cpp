// The drawn surface: its size, format and the ink it holds.
#include <cstdint>

#include "TextTestSupport.h"

namespace {

class TextRasterizerTest : public TextTest {};

TEST_F(TextRasterizerTest, SurfaceIsTheBoxInWhiteWithCoverageInAlpha) {
    // The rasterizer draws from the font library that the whole suite shares, so each test can
    // build its own cheaply.
    TextRasterizer rasterizer(Fonts());
    const RasterizedText result =
        rasterizer.Rasterize("Speed up x2", Style("default", 30), 320, 90);
    ASSERT_NE(result.surface, nullptr);
    const SDL_Surface* s = result.surface.get();
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 90);
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
    int partial = 0;
    for (int y = 0; y < s->h; ++y) {
        // The pitch is the length of a row in bytes and may exceed 4 * w, so the row offset is
        // added to a byte pointer before the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // The low 24 bits are red, green and blue. They must be white even where alpha is 0,
            // so the colour is the same across a glyph's edge. The assertion stops at the first
            // bad pixel instead of reporting up to 320 * 90 = 28800 of them.
            ASSERT_EQ(row[x] & 0x00FFFFFF, 0x00FFFFFFu) << x << "," << y;
            const std::uint32_t a = row[x] >> 24;
            partial += (a > 0 && a < 255) ? 1 : 0;
        }
    }
    EXPECT_GT(partial, 0);  // smooth edges, not a hard mask
}

TEST_F(TextRasterizerTest, InkRectIsTightAroundTheDrawnPixels) {
    TextRasterizer rasterizer(Fonts());
    const RasterizedText result = rasterizer.Rasterize("Shop", Style("default", 40), 300, 120);
    ASSERT_NE(result.surface, nullptr);
    const SDL_Surface* s = result.surface.get();
    const TextRect ink = result.metrics.inkRect;
    ASSERT_FALSE(ink.Empty());
    int inside = 0;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (AlphaAt(s, x, y) == 0) {
                continue;
            }
            // The rectangle is half-open: with x = 10 and w = 5 it holds columns 10 to 14.
            const bool in = x >= ink.x && x < ink.x + ink.w && y >= ink.y && y < ink.y + ink.h;
            ASSERT_TRUE(in) << x << "," << y;
            ++inside;
        }
    }
    // Both counts use alpha above 0 as the meaning of ink, so they match once no pixel has failed
    // the check above.
    EXPECT_EQ(inside, InkPixels(s));
    // Tight: every edge of the rectangle touches ink.
    auto columnHasInk = [&](int x) {
        for (int y = ink.y; y < ink.y + ink.h; ++y) {
            if (AlphaAt(s, x, y) > 0) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(columnHasInk(ink.x));
    // The last column inside a half-open rectangle is x + w - 1; x + w is already outside.
    EXPECT_TRUE(columnHasInk(ink.x + ink.w - 1));
    // Ink lies within the laid-out text.
    const TextRect text = result.metrics.textRect;
    // Two pixels of slack on either side allow for glyph shapes and soft edges that reach past the
    // laid-out width.
    EXPECT_GE(ink.x, text.x - 2);
    EXPECT_LE(ink.x + ink.w, text.x + text.w + 2);
}

TEST_F(TextRasterizerTest, TextBeyondTheBoxIsClippedAndFlagged) {
    TextStyle style = Style("default", 40);
    // Without wrapping the label has to stay on one line, which is too wide for a box of 100.
    style.wrap = false;
    TextRasterizer rasterizer(Fonts());
    const RasterizedText result = rasterizer.Rasterize("A very long label", style, 100, 50);
    ASSERT_NE(result.surface, nullptr);
    EXPECT_EQ(result.surface->w, 100);
    EXPECT_TRUE(result.metrics.overflows);
    // The ink is reported as drawn, after clipping, so it ends at the surface's edge while the
    // overflow flag tells of the lost part.
    EXPECT_LE(result.metrics.inkRect.x + result.metrics.inkRect.w, 100);
    EXPECT_GE(result.metrics.inkRect.x, 0);
}

TEST_F(TextRasterizerTest, EmptyTextGivesAnEmptyBoxOrNoSurface) {
    TextRasterizer rasterizer(Fonts());
    const RasterizedText boxed = rasterizer.Rasterize("", Style(), 120, 40);
    // A box with a size yields a surface even when there is nothing to draw on it.
    ASSERT_NE(boxed.surface, nullptr);
    EXPECT_EQ(InkPixels(boxed.surface.get()), 0);
    EXPECT_TRUE(boxed.metrics.inkRect.Empty());
    // With no text and no box size there is nothing to take a size from, so the result has no
    // surface.
    EXPECT_EQ(rasterizer.Rasterize("", Style(), 0, 0).surface, nullptr);
    EXPECT_EQ(rasterizer.Rasterize("   ", Style(), 0, 40).metrics.missingGlyphs, 0);
}

TEST_F(TextRasterizerTest, BoldDrawsHeavierInEveryScript) {
    TextRasterizer rasterizer(Fonts());
    for (const char* text : {"Bonus", "金币", "مكافأة"}) {
        TextStyle regular = Style("arabicfont", 32);
        TextStyle bold = regular;
        bold.bold = true;
        // A box of 0 by 0 leaves the size to the text. The temporary result owns the surface and
        // lives until the end of the full expression, so the raw pointer is still valid inside
        // InkPixels.
        const int thin = InkPixels(rasterizer.Rasterize(text, regular, 0, 0).surface.get());
        const int heavy = InkPixels(rasterizer.Rasterize(text, bold, 0, 0).surface.get());
        EXPECT_GT(heavy, thin) << text;
    }
    // The bold font name is the same as the bold flag.
    TextStyle named = Style("default-bold", 32);
    TextStyle flagged = Style("default", 32);
    flagged.bold = true;
    EXPECT_EQ(InkPixels(rasterizer.Rasterize("Bonus", named, 0, 0).surface.get()),
              InkPixels(rasterizer.Rasterize("Bonus", flagged, 0, 0).surface.get()));
}

TEST_F(TextRasterizerTest, MeasureAgreesWithRasterizeWithoutDrawing) {
    TextRasterizer rasterizer(Fonts());
    TextStyle style = Style("arabicfont");
    // Best fit makes the font size a result of the layout, so comparing it below shows that both
    // calls settle on the same one.
    style.bestFit = true;
    const char* text = "Объединяйте машины и получайте монеты";
    const TextMetrics measured = rasterizer.Measure(text, style, 260, 80);
    const TextMetrics drawn = rasterizer.Rasterize(text, style, 260, 80).metrics;
    EXPECT_EQ(measured.fontSize, drawn.fontSize);
    EXPECT_EQ(measured.lineCount, drawn.lineCount);
    EXPECT_EQ(measured.textRect, drawn.textRect);
    EXPECT_EQ(measured.overflows, drawn.overflows);
    // Ink is found from drawn pixels, and measuring draws none.
    EXPECT_TRUE(measured.inkRect.Empty());
}

}  // namespace
