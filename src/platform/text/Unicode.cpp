/*
 * Answers questions about single characters for the text layout by scanning constant tables of
 * code points. The script lookup is the base: the bidi type and the free line-breaking rule both
 * fall back on it after handling their special cases. The other properties come from tables of
 * their own, and a character may be in several of these at once. Nothing is stored between calls.
 */
#include "platform/text/Unicode.h"

#include <algorithm>
#include <array>

namespace {

// Both ends are inclusive, so a single character has first equal to last.
struct Range {
    char32_t first;
    char32_t last;
};

// A linear scan, so the ranges need not be sorted and may touch.
template <size_t N>
bool InRanges(const std::array<Range, N>& ranges, char32_t cp) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

template <size_t N>
bool InList(const std::array<char32_t, N>& list, char32_t cp) {
    return std::find(list.begin(), list.end(), cp) != list.end();
}

// The gaps at U+00D7 and U+00F7 are the multiplication and division signs, which kCommon lists
// instead.
constexpr std::array kLatin{
    Range{0x0041, 0x005A}, Range{0x0061, 0x007A}, Range{0x00AA, 0x00AA}, Range{0x00BA, 0x00BA},
    Range{0x00C0, 0x00D6}, Range{0x00D8, 0x00F6}, Range{0x00F8, 0x02AF}, Range{0x1D00, 0x1D7F},
    Range{0x1E00, 0x1EFF}, Range{0x2C60, 0x2C7F}, Range{0xA720, 0xA7FF}, Range{0xAB30, 0xAB6F},
    Range{0xFB00, 0xFB06},
};
constexpr std::array kGreek{Range{0x0370, 0x03FF}, Range{0x1F00, 0x1FFF}};
constexpr std::array kCyrillic{Range{0x0400, 0x052F}, Range{0x1C80, 0x1C8F}, Range{0x2DE0, 0x2DFF},
                               Range{0xA640, 0xA69F}};
constexpr std::array kHebrew{Range{0x0591, 0x05FF}, Range{0xFB1D, 0xFB4F}};
constexpr std::array kArabic{
    Range{0x0600, 0x06FF}, Range{0x0750, 0x077F},   Range{0x0870, 0x08FF},   Range{0xFB50, 0xFDFF},
    Range{0xFE70, 0xFEFE}, Range{0x10E60, 0x10E7F}, Range{0x1EE00, 0x1EEFF},
};
// Every range here also lies inside kCjk, so ScriptOf reports Hangul as Cjk. This table only
// serves BreaksFreely, which has to tell the two apart.
constexpr std::array kHangul{Range{0x1100, 0x11FF}, Range{0x3130, 0x318F}, Range{0xA960, 0xA97F},
                             Range{0xAC00, 0xD7FF}};
// The block at U+FF00 makes fullwidth letters and digits Cjk too: U+FF21, a wide A, is not Latin
// here.
constexpr std::array kCjk{
    Range{0x1100, 0x11FF}, Range{0x2E80, 0x2FFF}, Range{0x3000, 0x33FF},   Range{0x3400, 0x4DBF},
    Range{0x4E00, 0x9FFF}, Range{0xA960, 0xA97F}, Range{0xAC00, 0xD7FF},   Range{0xF900, 0xFAFF},
    Range{0xFE30, 0xFE4F}, Range{0xFF00, 0xFFEF}, Range{0x20000, 0x3FFFF},
};
// Everything that belongs to no particular script: ASCII and Latin-1 punctuation, the
// general punctuation, symbol and emoji blocks, and the specials (U+FFFD among them).
constexpr std::array kCommon{
    Range{0x0000, 0x0040},   Range{0x005B, 0x0060}, Range{0x007B, 0x00A9}, Range{0x00AB, 0x00B9},
    Range{0x00BB, 0x00BF},   Range{0x00D7, 0x00D7}, Range{0x00F7, 0x00F7}, Range{0x02B0, 0x036F},
    Range{0x1AB0, 0x1AFF},   Range{0x1DC0, 0x1DFF}, Range{0x2000, 0x2BFF}, Range{0x2E00, 0x2E7F},
    Range{0xFE00, 0xFE2F},   Range{0xFEFF, 0xFEFF}, Range{0xFFF0, 0xFFFF}, Range{0x1F000, 0x1FAFF},
    Range{0xE0000, 0xE0FFF},
};

// Besides true accents this holds the joiners U+200C and U+200D and the variation selectors, which
// must also stay with the character before them.
constexpr std::array kCombining{
    Range{0x0300, 0x036F}, Range{0x0483, 0x0489}, Range{0x0591, 0x05BD}, Range{0x05BF, 0x05BF},
    Range{0x05C1, 0x05C2}, Range{0x05C4, 0x05C5}, Range{0x05C7, 0x05C7}, Range{0x0610, 0x061A},
    Range{0x064B, 0x065F}, Range{0x0670, 0x0670}, Range{0x06D6, 0x06DC}, Range{0x06DF, 0x06E4},
    Range{0x06E7, 0x06E8}, Range{0x06EA, 0x06ED}, Range{0x08D3, 0x08E1}, Range{0x08E3, 0x08FF},
    Range{0x1AB0, 0x1AFF}, Range{0x1DC0, 0x1DFF}, Range{0x200C, 0x200D}, Range{0x20D0, 0x20FF},
    Range{0x3099, 0x309A}, Range{0xFE00, 0xFE0F}, Range{0xFE20, 0xFE2F}, Range{0xE0100, 0xE01EF},
};
constexpr std::array kInvisible{
    Range{0x0000, 0x001F}, Range{0x007F, 0x009F}, Range{0x00AD, 0x00AD},   Range{0x061C, 0x061C},
    Range{0x200B, 0x200F}, Range{0x2028, 0x202E}, Range{0x2060, 0x206F},   Range{0xFE00, 0xFE0F},
    Range{0xFEFF, 0xFEFF}, Range{0xFFF9, 0xFFFB}, Range{0xE0000, 0xE0FFF},
};
// No-break spaces (U+00A0, U+2007, U+202F) count as whitespace, so whitespace alone does not
// permit a line break; the no-break lists below must be asked as well.
constexpr std::array kWhitespace{
    Range{0x0009, 0x000D}, Range{0x0020, 0x0020}, Range{0x00A0, 0x00A0},
    Range{0x1680, 0x1680}, Range{0x2000, 0x200A}, Range{0x2028, 0x2029},
    Range{0x202F, 0x202F}, Range{0x205F, 0x205F}, Range{0x3000, 0x3000},
};
constexpr std::array kBidiControl{Range{0x061C, 0x061C}, Range{0x200E, 0x200F},
                                  Range{0x202A, 0x202E}, Range{0x2066, 0x2069}};

constexpr std::array kArabicDigits{Range{0x0660, 0x0669}, Range{0x066B, 0x066C}};
constexpr std::array kEuropeanDigits{Range{0x0030, 0x0039}, Range{0x06F0, 0x06F9},
                                     Range{0xFF10, 0xFF19}};

// Kinsoku: closing marks, small kana and prolonged-sound marks stay with what precedes
// them; opening marks stay with what follows. No-break spaces hold both sides.
constexpr auto kNoBreakBefore = std::to_array<char32_t>({
    U')',   U']',   U'}',   U'!',   U',',   U'.',   U':',   U';',   U'?',   U'%',   0x00A0,
    0x202F, 0x2007, 0x2060, 0x2026, 0x2025, 0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B,
    0xFF1F, 0xFF01, 0xFF09, 0xFF3D, 0xFF5D, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015,
    0x3017, 0x3019, 0x301F, 0x30FC, 0x30FB, 0x3005, 0x309D, 0x309E, 0x30FD, 0x30FE, 0x3041,
    0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x30A1, 0x30A3,
    0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE,
});
// The explicit element type lets character literals and plain hexadecimal numbers share one list.
constexpr auto kNoBreakAfter = std::to_array<char32_t>({
    U'(',   U'[',   U'{',   0x00A0, 0x202F, 0x2007, 0x2060, 0x3008, 0x300A, 0x300C,
    0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x301D, 0xFF08, 0xFF3B, 0xFF5B,
});

}  // namespace

// The script tables have no code point in common, so the order of the tests does not change the
// answer. Keep it that way when adding ranges, or the earlier table wins. A character in no table,
// such as Thai U+0E01, is Other.
TextScript Unicode::ScriptOf(char32_t cp) {
    if (InRanges(kLatin, cp)) {
        return TextScript::Latin;
    }
    if (InRanges(kCommon, cp)) {
        return TextScript::Common;
    }
    if (InRanges(kCyrillic, cp)) {
        return TextScript::Cyrillic;
    }
    if (InRanges(kArabic, cp)) {
        return TextScript::Arabic;
    }
    if (InRanges(kCjk, cp)) {
        return TextScript::Cjk;
    }
    if (InRanges(kGreek, cp)) {
        return TextScript::Greek;
    }
    if (InRanges(kHebrew, cp)) {
        return TextScript::Hebrew;
    }
    return TextScript::Other;
}

// The order of the tests matters, because the script alone would give other answers: the wide
// space U+3000 would be LeftToRight, the Arabic mark U+064B and the digit U+0661 RightToLeft, and
// the digit 5 Neutral.
BidiType Unicode::BidiTypeOf(char32_t cp) {
    if (IsWhitespace(cp)) {
        return BidiType::Neutral;
    }
    if (IsCombining(cp)) {
        return BidiType::NonSpacingMark;
    }
    if (InRanges(kEuropeanDigits, cp)) {
        return BidiType::EuropeanDigit;
    }
    if (InRanges(kArabicDigits, cp)) {
        return BidiType::ArabicDigit;
    }
    switch (ScriptOf(cp)) {
        case TextScript::Common:
            return BidiType::Neutral;
        case TextScript::Arabic:
        case TextScript::Hebrew:
            return BidiType::RightToLeft;
        // Takes in Other as well as the left-to-right scripts, and also punctuation from the Cjk
        // table such as U+3001, which is therefore not Neutral.
        default:
            return BidiType::LeftToRight;
    }
}

const char* Unicode::ScriptTag(TextScript script) {
    switch (script) {
        case TextScript::Latin:
            return "Latn";
        case TextScript::Greek:
            return "Grek";
        case TextScript::Cyrillic:
            return "Cyrl";
        case TextScript::Hebrew:
            return "Hebr";
        case TextScript::Arabic:
            return "Arab";
        // One tag stands for the whole Cjk group, so kana and Hangul get it too.
        case TextScript::Cjk:
            return "Hani";
        // Listed by name rather than under a default, so the compiler can warn when a new script
        // has no tag.
        case TextScript::Common:
        case TextScript::Other:
            break;
    }
    return "Zyyy";
}

bool Unicode::IsRightToLeftScript(TextScript script) {
    return script == TextScript::Arabic || script == TextScript::Hebrew;
}

bool Unicode::IsWhitespace(char32_t cp) {
    return InRanges(kWhitespace, cp);
}

bool Unicode::IsCombining(char32_t cp) {
    return InRanges(kCombining, cp);
}

// Not exclusive with the other tests: a tab is also whitespace, and U+FE0F is also combining.
bool Unicode::IsInvisible(char32_t cp) {
    return InRanges(kInvisible, cp);
}

bool Unicode::IsBidiControl(char32_t cp) {
    return InRanges(kBidiControl, cp);
}

// True for U+4E00, false for Hangul U+AC00 and the wide space U+3000. It looks at one character
// only: the full stop U+3002 passes here, yet NoBreakBefore still forbids a break in front of it.
bool Unicode::BreaksFreely(char32_t cp) {
    return ScriptOf(cp) == TextScript::Cjk && !InRanges(kHangul, cp) && !IsWhitespace(cp);
}

// Marks are added to the list because some, such as the kana voicing mark U+3099, would otherwise
// count as freely breaking and could be cut off from their base.
bool Unicode::NoBreakBefore(char32_t cp) {
    return InList(kNoBreakBefore, cp) || IsCombining(cp);
}

bool Unicode::NoBreakAfter(char32_t cp) {
    return InList(kNoBreakAfter, cp);
}
