// Line breaking, alignment, spacing, best fit and overflow.
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "platform/text/Utf8.h"

namespace {

// Runs texts through TextLayout and checks the geometry that comes back: where lines break, how
// they sit in the box, how far apart they are and which size best fit picks. Expected positions
// are worked out from the measured text size and not from fixed pixel values, so they do not
// depend on exact font metrics. The alignment and best-fit fixtures build on the basic one and
// share its Layout helper. A box side of 0 means unbounded throughout.
const std::string kSentence =
    "Merge two cars of the same level to unlock a faster one and send it round the track";

class TextLayoutTest : public TextTest {
protected:
    // Builds a new TextLayout for each call, so no layout object carries state from one call to
    // the next within a test.
    LaidOutText Layout(const std::string& text, const TextStyle& style, int w, int h) {
        TextLayout layout(Fonts());
        return layout.Layout(text, style, w, h);
    }

    // Joins the runs in screen order. That equals reading order only for left-to-right text, so
    // the result cannot be compared with the source for Arabic lines.
    static std::string LineText(const LaidOutLine& line) {
        std::string text;
        for (const PlacedRun& run : line.runs) {
            text += run.text;
        }
        return text;
    }
};

TEST_F(TextLayoutTest, NarrowBoxWrapsIntoMoreLinesThatEachFit) {
    const TextStyle style = Style("default", 24);
    const LaidOutText wide = Layout(kSentence, style, 2000, 0);
    const LaidOutText narrow = Layout(kSentence, style, 220, 0);

    EXPECT_EQ(wide.metrics.lineCount, 1);
    EXPECT_GE(narrow.metrics.lineCount, 4);
    EXPECT_FALSE(narrow.metrics.overflows);
    std::string joined;
    for (const LaidOutLine& line : narrow.lines) {
        EXPECT_LE(line.rect.w, 220);
        const std::string text = LineText(line);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
        // The space at a break belongs to neither line, as the two checks above require, so one
        // space is put back between lines to rebuild the sentence.
        joined += (joined.empty() ? "" : " ") + text;
    }
    EXPECT_EQ(joined, kSentence);  // breaking lost or doubled nothing
}

TEST_F(TextLayoutTest, WordWiderThanTheBoxBreaksBetweenCharacters) {
    const std::string word = "Supercalifragilisticexpialidocious";
    const LaidOutText laid = Layout(word, Style("default", 24), 120, 0);
    ASSERT_GE(laid.lines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < laid.lines.size(); ++i) {
        const LaidOutLine& line = laid.lines[i];
        EXPECT_LE(line.rect.w, 120);
        // The last line is exempt because it holds whatever is left over and may be short.
        if (i + 1 < laid.lines.size()) {
            EXPECT_GT(line.rect.w, 90);  // lines are filled, not one letter each
        }
        joined += LineText(line);
    }
    // Joined without separators, unlike the wrapped sentence: a break inside a word drops no
    // character.
    EXPECT_EQ(joined, word);
    EXPECT_FALSE(laid.metrics.overflows);
}

TEST_F(TextLayoutTest, ChineseBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
    const std::string text = "合并两辆同级汽车，解锁更快的新车。然后把它送上赛道，赚取金币！";
    // Stepping the width by 9 moves the line edge through the text, so that the punctuation marks
    // come to stand at a break at some widths. One fixed width could pass by luck.
    for (int width = 60; width <= 300; width += 9) {
        const LaidOutText laid = Layout(text, Style("arabicfont", 24), width, 0);
        EXPECT_GT(laid.metrics.lineCount, 1) << width;
        for (const LaidOutLine& line : laid.lines) {
            EXPECT_LE(line.rect.w, width);
            // Decoded to code points because each of these marks takes three bytes in UTF-8, and
            // comparing single bytes would not identify them.
            const std::u32string cps = Utf8::Decode(LineText(line));
            ASSERT_FALSE(cps.empty());
            EXPECT_NE(cps.front(), U'，') << "width " << width;
            EXPECT_NE(cps.front(), U'。') << "width " << width;
            EXPECT_NE(cps.front(), U'！') << "width " << width;
        }
    }
}

TEST_F(TextLayoutTest, LineBreaksAlwaysStartNewLines) {
    const TextStyle style = Style("default", 24);
    // Two breaks in a row leave an empty line between them: one, two, empty, four.
    EXPECT_EQ(Layout("one\ntwo\n\nfour", style, 0, 0).metrics.lineCount, 4);
    // A carriage return with its line feed is one break, not two.
    EXPECT_EQ(Layout("one\r\ntwo", style, 0, 0).metrics.lineCount, 2);
    // A lone break separates two empty lines, while the empty text below has no line at all.
    EXPECT_EQ(Layout("\n", style, 0, 0).metrics.lineCount, 2);
    EXPECT_EQ(Layout("", style, 0, 0).metrics.lineCount, 0);
    // An empty line still takes a line's height.
    const int two = Layout("a\nb", style, 0, 0).metrics.textRect.h;
    const int three = Layout("a\n\nb", style, 0, 0).metrics.textRect.h;
    EXPECT_GT(three, two);
}

TEST_F(TextLayoutTest, WithoutWrappingALongLineOverflows) {
    TextStyle style = Style("default", 24);
    style.wrap = false;
    const LaidOutText laid = Layout(kSentence, style, 200, 200);
    EXPECT_EQ(laid.metrics.lineCount, 1);
    // The single line is kept whole and reported as too wide; it is neither cut nor shrunk to the
    // box.
    EXPECT_TRUE(laid.metrics.overflows);
    EXPECT_GT(laid.metrics.textRect.w, 200);
}

TEST_F(TextLayoutTest, TooManyLinesForTheBoxHeightOverflow) {
    const LaidOutText laid = Layout("one\ntwo\nthree", Style("default", 24), 200, 40);
    EXPECT_TRUE(laid.metrics.overflows);
    // The same box takes one line, so the overflow above comes from the number of lines and not
    // from the font size.
    EXPECT_FALSE(Layout("one", Style("default", 24), 200, 40).metrics.overflows);
}

struct AlignCase {
    HAlign h;
    VAlign v;
    const char* name;
};

// Inherits Layout from the basic fixture and adds the parameter; a parameterized fixture cannot be
// shared with the plain TEST_F tests.
class TextAlignTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheTextInTheBox) {
    constexpr int W = 400;
    constexpr int H = 200;
    TextStyle style = Style("default", 24);
    style.hAlign = GetParam().h;
    style.vAlign = GetParam().v;
    const TextRect r = Layout("Coins", style, W, H).metrics.textRect;
    ASSERT_FALSE(r.Empty());
    // Centring uses integer division, so an odd remainder loses half a pixel to the left: a text
    // 71 wide in 400 starts at 329 / 2 = 164.
    const int expectedX = GetParam().h == HAlign::Left    ? 0
                          : GetParam().h == HAlign::Right ? W - r.w
                                                          : (W - r.w) / 2;
    const int expectedY = GetParam().v == VAlign::Top      ? 0
                          : GetParam().v == VAlign::Bottom ? H - r.h
                                                           : (H - r.h) / 2;
    EXPECT_EQ(r.x, expectedX);
    EXPECT_EQ(r.y, expectedY);
}

// Five of the nine combinations, chosen so that each horizontal and each vertical value occurs at
// least once.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTest,
                         ::testing::Values(AlignCase{HAlign::Left, VAlign::Top, "UpperLeft"},
                                           AlignCase{HAlign::Center, VAlign::Middle,
                                                     "MiddleCenter"},
                                           AlignCase{HAlign::Right, VAlign::Bottom, "LowerRight"},
                                           AlignCase{HAlign::Right, VAlign::Top, "UpperRight"},
                                           AlignCase{HAlign::Left, VAlign::Bottom, "LowerLeft"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, LinesOfDifferentWidthsAlignEachOnTheirOwn) {
    TextStyle style = Style("default", 24);
    style.hAlign = HAlign::Right;
    const LaidOutText laid = Layout("a long first line\nshort", style, 400, 0);
    ASSERT_EQ(laid.lines.size(), 2u);
    EXPECT_EQ(laid.lines[0].rect.x + laid.lines[0].rect.w, 400);
    EXPECT_EQ(laid.lines[1].rect.x + laid.lines[1].rect.w, 400);
    // Both lines end at 400, so the shorter one must start further right. Aligning the block as a
    // whole would give both the same start.
    EXPECT_GT(laid.lines[1].rect.x, laid.lines[0].rect.x);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenLines) {
    TextStyle single = Style("default", 24);
    TextStyle doubled = single;
    doubled.lineSpacing = 2.0f;
    const LaidOutText a = Layout("one\ntwo\nthree", single, 0, 0);
    const LaidOutText b = Layout("one\ntwo\nthree", doubled, 0, 0);
    const int lineHeight = a.lines[0].rect.h;
    EXPECT_EQ(a.lines[1].rect.y - a.lines[0].rect.y, lineHeight);
    EXPECT_EQ(b.lines[1].rect.y - b.lines[0].rect.y, 2 * lineHeight);
    // Three lines have two gaps, and each gap grows by one line height: 5 heights against 3. No
    // extra space is added below the last line.
    EXPECT_EQ(b.metrics.textRect.h - a.metrics.textRect.h, 2 * lineHeight);
}

TEST_F(TextLayoutTest, BadStyleValuesAreCorrectedNotObeyed) {
    QuietLog log;
    TextStyle style = Style("default", 24);
    style.lineSpacing = -3.0f;
    const LaidOutText laid = Layout("one\ntwo", style, 0, 0);
    // A spacing of -3 taken literally would put the second line above the first.
    EXPECT_GT(laid.lines[1].rect.y, laid.lines[0].rect.y);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Line spacing"));

    style = Style("default", 0);
    EXPECT_GE(Layout("tiny", style, 0, 0).metrics.fontSize, FontLibrary::MinPixelSize);
}

class BestFitTest : public TextLayoutTest {
protected:
    // The tests below compare against this range: 48 means that the text fits at the top size, and
    // 10 means that nothing fitted.
    static TextStyle FitStyle() {
        TextStyle style = Style("default");
        style.bestFit = true;
        style.minSize = 10;
        style.maxSize = 48;
        return style;
    }
};

TEST_F(BestFitTest, ShortTextTakesTheLargestSize) {
    const LaidOutText laid = Layout("OK", FitStyle(), 300, 100);
    EXPECT_EQ(laid.metrics.fontSize, 48);
    EXPECT_FALSE(laid.metrics.overflows);
}

TEST_F(BestFitTest, LongTextTakesTheLargestSizeThatStillFits) {
    constexpr int W = 240;
    constexpr int H = 90;
    const LaidOutText laid = Layout(kSentence, FitStyle(), W, H);
    const int size = laid.metrics.fontSize;
    // The size must fall strictly inside the range; at either end the test would not show that a
    // search took place.
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 48);
    EXPECT_FALSE(laid.metrics.overflows);
    EXPECT_LE(laid.metrics.textRect.h, H);

    // One size up must not fit, or the search stopped short.
    TextStyle fixed = Style("default", size + 1);
    // The style here has a fixed size and no best fit, so the layout cannot shrink the text to
    // hide the overflow.
    EXPECT_TRUE(Layout(kSentence, fixed, W, H).metrics.overflows);
}

TEST_F(BestFitTest, TextThatNeverFitsUsesTheMinimumAndOverflows) {
    const LaidOutText laid = Layout(kSentence, FitStyle(), 60, 20);
    // The text is still laid out at the lower bound and flagged, so a caller gets a result instead
    // of nothing.
    EXPECT_EQ(laid.metrics.fontSize, 10);
    EXPECT_TRUE(laid.metrics.overflows);
}

TEST_F(BestFitTest, ReversedRangeIsSwapped) {
    QuietLog log;
    TextStyle style = FitStyle();
    style.minSize = 40;
    style.maxSize = 12;
    // Swapped, the range is 12 to 40. The short text fits at every size in it, so it gets 40, the
    // value given as the minimum.
    EXPECT_EQ(Layout("OK", style, 300, 100).metrics.fontSize, 40);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "reversed"));
}

TEST_F(TextLayoutTest, UnboundedBoxTakesTheTextSize) {
    const LaidOutText laid = Layout("Garage\nLevel 12", Style("default", 24), 0, 0);
    // With no box given, the text's own size becomes the box, so there is no spare room and
    // alignment leaves the text at 0, 0.
    EXPECT_EQ(laid.metrics.width, laid.metrics.textRect.w);
    EXPECT_EQ(laid.metrics.height, laid.metrics.textRect.h);
    EXPECT_EQ(laid.metrics.textRect.x, 0);
    EXPECT_EQ(laid.metrics.textRect.y, 0);
    EXPECT_FALSE(laid.metrics.overflows);
}

TEST_F(TextLayoutTest, OpenBoxNeverGrowsBeyondTheSurfaceLimit) {
    TextStyle style = Style("default", 120);
    style.wrap = false;
    // 600 wide letters at 120 pixels run far past the limit, and with wrapping off they cannot
    // move to a second line.
    const TextMetrics m = Layout(std::string(600, 'W'), style, 0, 0).metrics;
    EXPECT_EQ(m.width, TextLayout::MaxBoxSide);
    EXPECT_TRUE(m.overflows);

    // Created only after the first layout, so the warning it catches must come from the explicit
    // box size below.
    QuietLog log;
    const TextMetrics given = Layout("W", style, 100000, 50000).metrics;
    EXPECT_EQ(given.width, TextLayout::MaxBoxSide);
    EXPECT_EQ(given.height, TextLayout::MaxBoxSide);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "clamped"));
}

}  // namespace
