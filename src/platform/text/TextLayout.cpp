/*
 * Turns a text and a style into positioned lines of runs, picking the font size by search when
 * best fit is on. The text is analysed once; each size tried then breaks the paragraphs into
 * lines, builds every line from position 0 and finally shifts all lines into the box. Widths come
 * from the same run fonts that are later stored for drawing, so breaking and placement agree. Box
 * sides of 0 or less are open: they neither wrap nor limit the text, and take its extent instead.
 */
#include "platform/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/Log.h"
#include "platform/text/Bidi.h"
#include "platform/text/Unicode.h"
#include "platform/text/Utf8.h"

namespace {

constexpr float kMaxLineSpacing = 10.0f;

// Brings the style into ranges the rest of the layout relies on. Sizes are clamped before the
// range check, so a best-fit range of 600..20 becomes 512..20 and is then swapped to 20..512.
TextStyle Sanitised(const TextStyle& style) {
    TextStyle s = style;
    s.size = std::clamp(s.size, FontLibrary::MinPixelSize, FontLibrary::MaxPixelSize);
    s.minSize = std::clamp(s.minSize, FontLibrary::MinPixelSize, FontLibrary::MaxPixelSize);
    s.maxSize = std::clamp(s.maxSize, FontLibrary::MinPixelSize, FontLibrary::MaxPixelSize);
    if (s.bestFit && s.minSize > s.maxSize) {
        Log::Warning("[Text] Best-fit range " + std::to_string(s.minSize) + ".." +
                     std::to_string(s.maxSize) + " is reversed; swapping it");
        std::swap(s.minSize, s.maxSize);
    }
    // Tested before the upper limit is applied, so an infinite spacing becomes 1 and not
    // kMaxLineSpacing.
    if (!std::isfinite(s.lineSpacing) || s.lineSpacing <= 0.0f) {
        Log::Warning("[Text] Line spacing must be above 0; using 1");
        s.lineSpacing = 1.0f;
    }
    s.lineSpacing = std::min(s.lineSpacing, kMaxLineSpacing);
    return s;
}

// Only the upper end is limited; 0 and negative sides pass through because they mark an open side.
int ClampedBoxSide(int side) {
    if (side > TextLayout::MaxBoxSide) {
        Log::Warning("[Text] Text box side " + std::to_string(side) + " clamped to " +
                     std::to_string(TextLayout::MaxBoxSide));
        return TextLayout::MaxBoxSide;
    }
    return side;
}

std::string EncodeRange(const std::u32string& text, size_t start, size_t end) {
    return Utf8::Encode(std::u32string_view(text).substr(start, end - start));
}

// A missing font, an empty text and a failed measurement all count as width 0, so they never force
// a line break.
int TextWidth(TTF_Font* font, const std::string& utf8) {
    if (font == nullptr || utf8.empty()) {
        return 0;
    }
    int w = 0;
    int h = 0;
    return TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0 ? w : 0;
}

// Whether a line may start at index i (0 < i < size).
bool BreakBefore(const std::u32string& text, size_t i) {
    const char32_t previous = text[i - 1];
    const char32_t current = text[i];
    // These bans come first and win over the permissions below. Refusing a break before whitespace
    // keeps spaces at the end of the earlier line: "ab  cd" can break only at index 4, before the
    // "c".
    if (Unicode::IsWhitespace(current) || Unicode::NoBreakBefore(current) ||
        Unicode::NoBreakAfter(previous)) {
        return false;
    }
    if (previous == 0x200B || Unicode::IsWhitespace(previous)) {
        return true;
    }
    return Unicode::BreaksFreely(previous) || Unicode::BreaksFreely(current);
}

size_t TrimEnd(const std::u32string& text, size_t start, size_t end) {
    while (end > start && Unicode::IsWhitespace(text[end - 1])) {
        --end;
    }
    return end;
}

// The free space is negative when the text is larger than its box. With -10, centring gives -5, so
// the text sticks out on both sides, while end alignment gives -10 and it sticks out at the start
// only.
int AlignedOffset(int free, int mode) {
    // mode: 0 start, 1 centre, 2 end
    if (mode == 1) {
        return free / 2;
    }
    return mode == 2 ? free : 0;
}

int HorizontalMode(HAlign align) {
    switch (align) {
        case HAlign::Left:
            return 0;
        case HAlign::Center:
            return 1;
        case HAlign::Right:
            return 2;
    }
    return 0;
}

int VerticalMode(VAlign align) {
    switch (align) {
        case VAlign::Top:
            return 0;
        case VAlign::Middle:
            return 1;
        case VAlign::Bottom:
            return 2;
    }
    return 0;
}

}  // namespace

LaidOutText TextLayout::Layout(std::string_view text, const TextStyle& style, int boxWidth,
                               int boxHeight) {
    const TextStyle s = Sanitised(style);
    boxWidth = ClampedBoxSide(boxWidth);
    boxHeight = ClampedBoxSide(boxHeight);
    const std::vector<TextParagraph> paragraphs = _Analyser.Analyse(text, s.font, s.bold);
    if (!s.bestFit) {
        return LayoutAtSize(paragraphs, s, s.size, boxWidth, boxHeight);
    }
    // The largest size is tried first, so a text that fits there needs a single layout. If it
    // overflows, that size is left out of the search.
    LaidOutText largest = LayoutAtSize(paragraphs, s, s.maxSize, boxWidth, boxHeight);
    if (!largest.metrics.overflows) {
        return largest;
    }
    std::optional<LaidOutText> best;
    int low = s.minSize;
    int high = s.maxSize - 1;
    // Binary search for the largest size that fits, relying on overflow not disappearing as the
    // size grows. For 10..20 with 20 too big, it tries 14 (fits), 17 (overflows), 15 (fits) and 16
    // (overflows), and keeps the layout at 15.
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        LaidOutText candidate = LayoutAtSize(paragraphs, s, middle, boxWidth, boxHeight);
        if (candidate.metrics.overflows) {
            high = middle - 1;
        } else {
            best = std::move(candidate);
            low = middle + 1;
        }
    }
    if (best) {
        return std::move(*best);
    }
    // No size fitted, so the smallest is used and its metrics still report the overflow.
    return LayoutAtSize(paragraphs, s, s.minSize, boxWidth, boxHeight);
}

LaidOutText TextLayout::LayoutAtSize(const std::vector<TextParagraph>& paragraphs,
                                     const TextStyle& style, int size, int boxWidth,
                                     int boxHeight) {
    LaidOutText out;
    // A wrap width of 0 tells BreakLines to keep each paragraph on one line, whether wrapping is
    // off or the box width is open.
    const int wrapWidth = style.wrap ? std::max(boxWidth, 0) : 0;
    int missing = 0;
    for (size_t index = 0; index < paragraphs.size(); ++index) {
        const TextParagraph& paragraph = paragraphs[index];
        missing += paragraph.missingGlyphs;
        for (LineRange range : BreakLines(paragraph, size, wrapWidth)) {
            LaidOutLine line = BuildLine(paragraph, range, size);
            line.paragraph = index;
            out.lines.push_back(std::move(line));
        }
    }

    PlaceLines(out, style, boxWidth, boxHeight);
    out.metrics.fontSize = size;
    out.metrics.missingGlyphs = missing;
    return out;
}

void TextLayout::PlaceLines(LaidOutText& text, const TextStyle& style, int boxWidth,
                            int boxHeight) {
    int total = 0;
    int widest = 0;
    for (size_t i = 0; i < text.lines.size(); ++i) {
        LaidOutLine& line = text.lines[i];
        line.rect.y = total;
        const bool last = i + 1 == text.lines.size();
        total +=
            last ? line.rect.h : static_cast<int>(std::lround(line.rect.h * style.lineSpacing));
        widest = std::max(widest, line.rect.w);
    }

    // A box side left open takes the text's extent, within the same limit as a given one.
    const int width = boxWidth > 0 ? boxWidth : std::min(widest, MaxBoxSide);
    const int height = boxHeight > 0 ? boxHeight : std::min(total, MaxBoxSide);
    const int top = AlignedOffset(height - total, VerticalMode(style.vAlign));
    TextRect textRect;
    for (LaidOutLine& line : text.lines) {
        line.rect.x = AlignedOffset(width - line.rect.w, HorizontalMode(style.hAlign));
        line.rect.y += top;
        for (PlacedRun& run : line.runs) {
            // Until here runs are relative to their line, so this shift must happen exactly once
            // per layout.
            run.x += line.rect.x;
            run.y += line.rect.y;
        }
        if (line.rect.w > 0) {
            textRect = textRect.Union(line.rect);
        }
    }

    TextMetrics& m = text.metrics;
    m.lineCount = static_cast<int>(text.lines.size());
    m.width = width;
    m.height = height;
    m.textRect = textRect;
    // An open side equals the text's extent, so it can overflow only when that extent exceeds
    // MaxBoxSide.
    m.overflows = widest > width || total > height;
}

std::vector<TextLayout::LineRange> TextLayout::BreakLines(const TextParagraph& paragraph, int size,
                                                          int maxWidth) {
    const std::u32string& text = paragraph.text;
    const size_t n = text.size();
    std::vector<LineRange> lines;
    if (maxWidth <= 0 || n == 0) {
        // An empty paragraph still yields one empty line, which keeps blank lines in the text
        // visible as height.
        lines.push_back({0, TrimEnd(text, 0, n)});
        return lines;
    }
    std::vector<size_t> breaks;
    for (size_t i = 1; i < n; ++i) {
        if (BreakBefore(text, i)) {
            breaks.push_back(i);
        }
    }
    breaks.push_back(n);

    // Greedy: each line takes as many break-separated pieces as fit, measured as shaped
    // text so kerning and Arabic joining count.
    size_t lineStart = 0;
    // Break position up to which the current line is known to fit; it counts only while it lies
    // beyond lineStart.
    size_t lastFit = 0;
    size_t k = 0;
    while (k < breaks.size()) {
        const size_t candidate = breaks[k];
        // A forced cut can move lineStart up to or past this break, which leaves nothing to
        // measure.
        if (candidate <= lineStart) {
            ++k;
            continue;
        }
        // Trailing spaces are not measured, so a space at the line end never pushes a word down.
        const size_t end = TrimEnd(text, lineStart, candidate);
        if (Measure(paragraph, lineStart, end, size) <= maxWidth) {
            lastFit = candidate;
            ++k;
            continue;
        }
        // Closes the line at the last break that fitted and leaves k alone, so the same piece is
        // measured again on the new line. With room for 5 equal-width characters, "aa bb cc" has
        // breaks 3, 6 and 8; 8 fails, the line becomes 0..5, and "cc" is retried from 6.
        if (lastFit > lineStart) {
            lines.push_back({lineStart, TrimEnd(text, lineStart, lastFit)});
            lineStart = lastFit;
            continue;
        }
        // A single piece is wider than the line, so it is cut inside. The cut always lies beyond
        // lineStart, which guarantees that the loop advances.
        const size_t cut = FittingPrefix(paragraph, lineStart, end, size, maxWidth);
        lines.push_back({lineStart, cut});
        lineStart = cut;
        while (lineStart < n && Unicode::IsWhitespace(text[lineStart])) {
            ++lineStart;
        }
    }
    // Nothing remains when a forced cut consumed the whole text, and then no extra empty line is
    // added.
    if (lineStart < n || lines.empty()) {
        lines.push_back({lineStart, TrimEnd(text, lineStart, n)});
    }
    return lines;
}

size_t TextLayout::FittingPrefix(const TextParagraph& paragraph, size_t start, size_t end, int size,
                                 int maxWidth) {
    // Candidate cuts are character boundaries that do not split a mark from its letter.
    std::vector<size_t> cuts;
    for (size_t q = start + 1; q < end; ++q) {
        if (!Unicode::IsCombining(paragraph.text[q])) {
            cuts.push_back(q);
        }
    }
    cuts.push_back(end);
    // The largest cut that fits; the first one when none does, so a line always holds
    // at least one character.
    size_t best = 0;
    // The search starts at 1 because cut 0 is the fallback and needs no measuring. That also keeps
    // high from dropping below 0, which an unsigned index could not hold.
    size_t low = 1;
    size_t high = cuts.size() - 1;
    while (low <= high) {
        const size_t middle = low + (high - low) / 2;
        if (Measure(paragraph, start, cuts[middle], size) <= maxWidth) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return cuts[best];
}

// Adds up the parts of the runs that overlap the range, each shaped in its own font. Logical order
// is enough here, since reordering runs does not change the sum.
int TextLayout::Measure(const TextParagraph& paragraph, size_t start, size_t end, int size) {
    int width = 0;
    for (const TextRun& run : paragraph.runs) {
        const size_t from = std::max(start, run.start);
        const size_t to = std::min(end, run.end);
        if (from >= to) {
            continue;
        }
        FontHandle font = RunFont(run, size);
        width += TextWidth(font.get(), EncodeRange(paragraph.text, from, to));
    }
    return width;
}

LaidOutLine TextLayout::BuildLine(const TextParagraph& paragraph, LineRange range, int size) {
    LaidOutLine line;
    line.start = range.start;
    line.end = range.end;
    std::vector<PlacedRun> pieces;
    std::vector<std::uint8_t> levels;
    int ascent = 0;
    int descent = 0;
    int skip = 0;
    for (const TextRun& run : paragraph.runs) {
        const size_t from = std::max(range.start, run.start);
        const size_t to = std::min(range.end, run.end);
        if (from >= to) {
            continue;
        }
        PlacedRun piece;
        piece.text = EncodeRange(paragraph.text, from, to);
        piece.font = RunFont(run, size);
        piece.width = TextWidth(piece.font.get(), piece.text);
        piece.rightToLeft = run.RightToLeft();
        // A run may be split over several lines, so this is the start of the piece and not of the
        // run.
        piece.logicalStart = from;
        if (piece.font) {
            ascent = std::max(ascent, TTF_FontAscent(piece.font.get()));
            // SDL_ttf reports the descent as a negative offset below the baseline; the sign is
            // flipped to get a height.
            descent = std::max(descent, -TTF_FontDescent(piece.font.get()));
            skip = std::max(skip, TTF_FontLineSkip(piece.font.get()));
        }
        pieces.push_back(std::move(piece));
        levels.push_back(run.level);
    }
    if (skip == 0) {
        // An empty line (or one no font could show) still takes a line's height.
        FontHandle font = _Fonts.Font(paragraph.primary, size, TextScript::Latin, false);
        // Without any font the height is estimated from the pixel size: size 20 gives ascent 20,
        // descent 4 and skip 24.
        ascent = font ? TTF_FontAscent(font.get()) : size;
        descent = font ? -TTF_FontDescent(font.get()) : size / 5;
        skip = font ? TTF_FontLineSkip(font.get()) : size + size / 5;
    }

    int x = 0;
    for (size_t index : Bidi::VisualOrder(levels)) {
        PlacedRun& piece = pieces[index];
        piece.x = x;
        // Puts all runs on one baseline: with ascents 20 and 14, the smaller font starts 6 pixels
        // lower.
        piece.y = piece.font ? ascent - TTF_FontAscent(piece.font.get()) : 0;
        x += piece.width;
        // Moving the piece out relies on each index appearing once in the visual order.
        line.runs.push_back(std::move(piece));
    }
    // The tallest ascent and the deepest descent can come from different fonts, so their sum may
    // exceed every single font's line skip.
    line.rect = TextRect{0, 0, x, std::max(skip, ascent + descent)};
    return line;
}

// Measure and BuildLine both get their fonts here, so a run is measured with the script and
// direction it is drawn in.
FontHandle TextLayout::RunFont(const TextRun& run, int size) {
    return _Fonts.Font(run.face, size, run.script, run.RightToLeft());
}
