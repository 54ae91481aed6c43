// TextLayout: sets a text in a box. Lines break at spaces and, in Chinese and Japanese,
// between any two characters (never before closing or after opening punctuation); a word
// wider than the box breaks between characters; "\n" always starts a new line.
//
// Box sides of 0 or less are unbounded: no wrapping on an unbounded width, and the box
// takes the text's own size on that side. Best fit searches the largest size in
// [minSize, maxSize] at which every line fits the width and all lines fit the height;
// when even minSize does not fit, the text is set at minSize and flagged as overflowing.
#pragma once

#include <string_view>
#include <vector>

#include "platform/text/FontLibrary.h"
#include "platform/text/LaidOutText.h"
#include "platform/text/TextAnalyser.h"
#include "platform/text/TextStyle.h"

class TextLayout {
public:
    // Larger boxes are clamped (with a warning), and an open side never grows past it: a
    // surface that size is a bug, not a label.
    static constexpr int MaxBoxSide = 4096;

    explicit TextLayout(FontLibrary& fonts) : _Fonts(fonts), _Analyser(fonts) {}

    LaidOutText Layout(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight);

private:
    struct LineRange {
        size_t start = 0;
        size_t end = 0;
    };

    LaidOutText LayoutAtSize(const std::vector<TextParagraph>& paragraphs, const TextStyle& style,
                             int size, int boxWidth, int boxHeight);
    // Stacks the lines, aligns them in the box and fills in the box metrics.
    static void PlaceLines(LaidOutText& text, const TextStyle& style, int boxWidth, int boxHeight);
    std::vector<LineRange> BreakLines(const TextParagraph& paragraph, int size, int maxWidth);
    size_t FittingPrefix(const TextParagraph& paragraph, size_t start, size_t end, int size,
                         int maxWidth);
    int Measure(const TextParagraph& paragraph, size_t start, size_t end, int size);
    LaidOutLine BuildLine(const TextParagraph& paragraph, LineRange range, int size);
    FontHandle RunFont(const TextRun& run, int size);

    FontLibrary& _Fonts;
    TextAnalyser _Analyser;
};
