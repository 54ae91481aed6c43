// Unicode: the few character properties the text layout needs, from range tables small
// enough to read. They cover the game's languages (English, French, German, Russian,
// Chinese, Japanese, Arabic) properly and everything else well enough to pick a font
// and an order.
#pragma once

// The writing system a character belongs to; it decides which font face shapes it.
// Common characters (spaces, digits, punctuation) take the script of the text around them.
enum class TextScript { Common, Latin, Greek, Cyrillic, Hebrew, Arabic, Cjk, Other };

// The reduced set of bidirectional character types the run layout resolves.
enum class BidiType {
    LeftToRight,     // letters of every left-to-right script
    RightToLeft,     // Hebrew and Arabic letters
    EuropeanDigit,   // 0-9 and their wide and extended-Arabic forms
    ArabicDigit,     // Arabic-Indic digits and separators
    NonSpacingMark,  // combining marks: take the type of the character they sit on
    Neutral,         // spaces, punctuation, symbols
};

class Unicode {
public:
    static TextScript ScriptOf(char32_t cp);
    static BidiType BidiTypeOf(char32_t cp);
    // The four-letter ISO 15924 tag the shaper wants for a script.
    static const char* ScriptTag(TextScript script);
    static bool IsRightToLeftScript(TextScript script);

    static bool IsWhitespace(char32_t cp);
    // Marks that attach to the previous character and must never start a line or a run.
    static bool IsCombining(char32_t cp);
    // Format and control characters with no glyph of their own; they never count as
    // missing from a font.
    static bool IsInvisible(char32_t cp);
    // Bidi embedding controls and marks; the run layout does not honour them, so they are
    // dropped before shaping instead of showing as boxes.
    static bool IsBidiControl(char32_t cp);

    // Line breaking. Ideographic scripts may break between any two characters, except
    // before closing punctuation and after opening punctuation.
    static bool BreaksFreely(char32_t cp);
    static bool NoBreakBefore(char32_t cp);
    static bool NoBreakAfter(char32_t cp);
};
