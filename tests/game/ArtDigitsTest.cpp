/*
 * Checks the digit drawing in ArtDigits by painting short texts on small canvases and looking at
 * the pixels. Shapes are told apart by the share of differing pixels, while position and size come
 * from the box around the painted pixels. Measure and FitHeight are checked against each other
 * and, for Measure, against what Draw really paints.
 */
#include <gtest/gtest.h>

#include <string>

#include "ArtTestSupport.h"
#include "art/ArtDigits.h"

namespace {

PixelCanvas Drawn(const std::string& text, int width = 48, int height = 48, float glyph = 36) {
    PixelCanvas c(width, height);
    ArtDigits::Draw(c, text, {width * 0.5f, height * 0.5f}, glyph, Color::White(), Color::Black(),
                    2.0f);
    return c;
}

// Starts inside out, so the first painted pixel sets all four sides; right stays -1 if nothing is
// painted. The edges are inclusive, which makes the width right - left + 1.
struct Box {
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
};

Box PaintedBox(const PixelCanvas& c) {
    Box b;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.GetPixel(x, y).a > 0.5f) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
        }
    }
    return b;
}

}  // namespace

TEST(ArtDigitsTest, EveryDigitHasItsOwnShape) {
    for (char a = '0'; a <= '9'; ++a) {
        // Starting after a compares each pair once, 45 in all.
        for (char b = a + 1; b <= '9'; ++b) {
            EXPECT_GE(DifferingShare(Drawn({a}), Drawn({b})), 0.2f) << a << " and " << b;
        }
    }
}

TEST(ArtDigitsTest, UnknownCharactersShowAsAQuestionMark) {
    EXPECT_EQ(DifferingShare(Drawn("a"), Drawn("?")), 0.0f);
    EXPECT_EQ(DifferingShare(Drawn("-"), Drawn("?")), 0.0f);
    EXPECT_GE(DifferingShare(Drawn("?"), Drawn("0")), 0.2f);
}

TEST(ArtDigitsTest, TextIsCentredAndAsTallAsAsked) {
    const std::string texts[] = {"8", "42", "x5", "100", "%"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        PixelCanvas c = Drawn(text, 200, 100, 40);
        Box b = PaintedBox(c);
        // An empty canvas would leave the box's starting values in the sums below.
        ASSERT_GE(b.right, 0);
        // The + 1 turns inclusive edges into a true middle: a box from 80 to 119 gives (80 + 119 +
        // 1) * 0.5 = 100, the centre of the 200 wide canvas.
        EXPECT_NEAR((b.left + b.right + 1) * 0.5f, 100.0f, 3.0f);
        EXPECT_LE(b.bottom - b.top, 40 + 12);  // strokes and outline stick out a little
        EXPECT_GE(b.bottom - b.top, 40 * 0.6f);
        float width = ArtDigits::Measure(text, 40);
        EXPECT_NEAR(static_cast<float>(b.right - b.left + 1), width, 14.0f);
    }
}

TEST(ArtDigitsTest, FitHeightKeepsTextInsideItsBox) {
    struct Case {
        std::string text;
        float maxWidth;
        float maxHeight;
        bool limitedByWidth;
    };
    const Case cases[] = {
        {"1", 50, 30, false},  {"12", 50, 30, false},  {"100", 30, 30, true},
        {"999", 10, 30, true}, {"x5", 100, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float h = ArtDigits::FitHeight(c.text, c.maxWidth, c.maxHeight);
        EXPECT_LE(h, c.maxHeight);
        EXPECT_LE(ArtDigits::Measure(c.text, h), c.maxWidth + 0.01f);
        // One limit must be used up exactly. "100" at height 30 is wider than 30, so the height
        // shrinks until the measured width is 30; "12" fits in 50 and keeps the full height.
        if (c.limitedByWidth) {
            EXPECT_NEAR(ArtDigits::Measure(c.text, h), c.maxWidth, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(h, c.maxHeight);
        }
    }
    EXPECT_GT(ArtDigits::Measure("12", 30), ArtDigits::Measure("1", 30));
}

TEST(ArtDigitsTest, NothingToDrawLeavesTheCanvasEmpty) {
    // The low alpha limit of 0.01 makes even a faint trace of ink count.
    EXPECT_EQ(OpaqueShare(Drawn(""), 0.01f), 0.0f);
    PixelCanvas c(20, 20);
    ArtDigits::Draw(c, "5", {10, 10}, 0.0f, Color::White(), Color::Black(), 1.0f);
    EXPECT_EQ(OpaqueShare(c, 0.01f), 0.0f);
    EXPECT_EQ(ArtDigits::Measure("", 30), 0.0f);
}
