// Arabic comes out joined and right to left, with numbers and Latin words inside it kept
// in their own left-to-right order.
#include <string>
#include <vector>

#include "TextTestSupport.h"

namespace {

class ArabicLayoutTest : public TextTest {
protected:
    int Width(const std::string& text) {
        TextRasterizer rasterizer(Fonts());
        return rasterizer.Measure(text, Style("arabicfont"), 0, 0).textRect.w;
    }

    // The runs of a one-line layout, left to right on screen.
    std::vector<PlacedRun> Runs(const std::string& text) {
        TextLayout layout(Fonts());
        LaidOutText laid = layout.Layout(text, Style("arabicfont"), 0, 0);
        EXPECT_EQ(laid.lines.size(), 1u);
        return laid.lines.empty() ? std::vector<PlacedRun>{} : laid.lines.front().runs;
    }
};

TEST_F(ArabicLayoutTest, LettersJoinIntoNarrowerWord) {
    // Isolated forms, measured one by one, are wider than the joined word.
    const int joined = Width("سلام");
    const int isolated = Width("س") + Width("ل") + Width("ا") + Width("م");
    EXPECT_GT(joined, 0);
    EXPECT_LT(joined, isolated * 9 / 10);
}

TEST_F(ArabicLayoutTest, FirstLetterIsDrawnOnTheRight) {
    // Alef (first) is a tall stroke, beh a low bowl: the highest ink must be on the right.
    TextRasterizer rasterizer(Fonts());
    const RasterizedText result = rasterizer.Rasterize("اب", Style("arabicfont", 48), 0, 0);
    ASSERT_NE(result.surface, nullptr);
    const SDL_Surface* s = result.surface.get();
    int topX = -1;
    for (int y = 0; y < s->h && topX < 0; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (AlphaAt(s, x, y) > 128) {
                topX = x;
                break;
            }
        }
    }
    const TextRect ink = result.metrics.inkRect;
    ASSERT_GE(topX, 0);
    EXPECT_GT(topX, ink.x + ink.w / 2);
}

TEST_F(ArabicLayoutTest, NumberKeepsItsDigitOrderBetweenWords) {
    // "سلام 123 عليكم": the first word on the right, the number in the middle, read left
    // to right, the last word on the left.
    const std::vector<PlacedRun> runs = Runs("سلام 123 عليكم");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "123");
    EXPECT_FALSE(runs[1].rightToLeft);
    EXPECT_TRUE(runs[0].rightToLeft);
    EXPECT_TRUE(runs[2].rightToLeft);
    EXPECT_EQ(runs[2].logicalStart, 0u);
    EXPECT_LT(runs[0].x, runs[1].x);
    EXPECT_LT(runs[1].x, runs[2].x);
}

TEST_F(ArabicLayoutTest, NumberAtTheEndGoesToTheLeft) {
    const std::vector<PlacedRun> runs = Runs("المستوى 25");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "25");
    EXPECT_EQ(runs[0].x, 0);
    EXPECT_TRUE(runs[1].rightToLeft);
}

TEST_F(ArabicLayoutTest, LatinNameInsideArabicStaysLeftToRight) {
    const std::vector<PlacedRun> runs = Runs("مرحبا Lapyard");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "Lapyard");
    EXPECT_FALSE(runs[0].rightToLeft);
    EXPECT_EQ(runs[1].logicalStart, 0u);
}

TEST_F(ArabicLayoutTest, ArabicWordInsideLatinTextReadsRightToLeftInPlace) {
    const std::vector<PlacedRun> runs = Runs("Level سلام up");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Level ");
    EXPECT_TRUE(runs[1].rightToLeft);
    EXPECT_EQ(runs[2].text, " up");
}

TEST_F(ArabicLayoutTest, WrappedArabicStartsEachLineAtTheRight) {
    // Right-to-left paragraphs fill each line starting with the first words.
    TextLayout layout(Fonts());
    TextStyle style = Style("arabicfont", 28);
    style.hAlign = HAlign::Right;
    const LaidOutText laid = layout.Layout("ادمج السيارات واربح العملات الذهبية", style, 200, 0);
    ASSERT_GE(laid.lines.size(), 2u);
    EXPECT_EQ(laid.lines[0].start, 0u);
    for (const LaidOutLine& line : laid.lines) {
        EXPECT_LE(line.rect.w, 200);
        EXPECT_EQ(line.rect.x + line.rect.w, 200);
    }
}

}  // namespace
