// TextAnalyser: turns a UTF-8 text into paragraphs of runs that can each be shaped by one
// font object: same face, same direction level, same shaping script.
//
// The face of each character is the first face of the logical font that provides it,
// starting with the face of the script around it, so a digit in a Chinese text comes from
// the Latin face when the CJK face has none, and an Arabic word in a Latin label is shaped
// by an Arabic-capable face. Nothing here depends on the font size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FontLibrary.h"
#include "platform/text/Unicode.h"

struct TextRun {
    size_t start = 0;  // code point range in its paragraph
    size_t end = 0;
    FaceChoice face;                         // empty when no face of the font could be loaded
    TextScript script = TextScript::Common;  // what the shaper is told
    std::uint8_t level = 0;                  // bidi level; odd reads right to left

    bool RightToLeft() const { return level % 2 == 1; }
};

struct TextParagraph {
    std::u32string text;  // cleaned: no line breaks, controls or bidi marks
    std::vector<TextRun> runs;
    FaceChoice primary;  // gives an empty line its height
    int missingGlyphs = 0;
};

class TextAnalyser {
public:
    // Longer texts are cut (with a warning): no label needs more, and line breaking is
    // quadratic in the length of a line.
    static constexpr size_t MaxCodePoints = 4096;

    explicit TextAnalyser(FontLibrary& fonts) : _Fonts(fonts) {}

    // Paragraphs are separated by "\n", "\r\n", "\r", U+2028 and U+2029. An empty text has
    // no paragraph; a text of only a line break has two empty ones.
    std::vector<TextParagraph> Analyse(std::string_view utf8, std::string_view font, bool bold);

private:
    TextParagraph AnalyseParagraph(std::u32string text, std::string_view font, bool bold);
    FaceChoice ChooseFace(char32_t cp, const FaceChoice& previous, TextScript context,
                          std::string_view font, bool bold);
    static void AppendToRuns(std::vector<TextRun>& runs, size_t index, const FaceChoice& face,
                             TextScript script, std::uint8_t level);

    FontLibrary& _Fonts;
};
