#include "platform/text/TextAnalyser.h"

#include <utility>

#include "base/Log.h"
#include "platform/text/Bidi.h"
#include "platform/text/Utf8.h"

namespace {

bool IsParagraphBreak(char32_t cp) {
    return cp == U'\n' || cp == U'\r' || cp == 0x2028 || cp == 0x2029;
}

// Characters that would show as boxes or upset the run layout, and have no visible
// meaning in a game label.
bool IsDropped(char32_t cp) {
    if (cp == U'\t') {
        return false;
    }
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
    return control || Unicode::IsBidiControl(cp) || cp == 0xFEFF || cp == 0x00AD;
}

std::vector<std::u32string> SplitParagraphs(std::u32string_view text) {
    std::vector<std::u32string> paragraphs(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t cp = text[i];
        if (IsParagraphBreak(cp)) {
            if (cp == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
                ++i;
            }
            paragraphs.emplace_back();
            continue;
        }
        if (IsDropped(cp)) {
            continue;
        }
        paragraphs.back().push_back(cp == U'\t' ? U' ' : cp);
    }
    return paragraphs;
}

bool IsStrongScript(TextScript script) {
    return script != TextScript::Common;
}

bool ReadsWith(TextScript script, std::uint8_t level) {
    return script != TextScript::Common && Unicode::IsRightToLeftScript(script) == (level % 2 == 1);
}

// The script each character is shown in: its own, or for common characters (spaces,
// digits, punctuation) the script of the letters around it, preferring the side that
// reads in the same direction, so "Level 5" and "المستوى 5" each stay one phrase.
std::vector<TextScript> ContextScripts(std::u32string_view text,
                                       const std::vector<std::uint8_t>& levels) {
    const size_t n = text.size();
    std::vector<TextScript> own(n);
    std::vector<TextScript> before(n, TextScript::Common);
    std::vector<TextScript> after(n, TextScript::Common);
    TextScript last = TextScript::Common;
    for (size_t i = 0; i < n; ++i) {
        own[i] = Unicode::ScriptOf(text[i]);
        before[i] = last;
        if (IsStrongScript(own[i])) {
            last = own[i];
        }
    }
    last = TextScript::Common;
    for (size_t i = n; i-- > 0;) {
        after[i] = last;
        if (IsStrongScript(own[i])) {
            last = own[i];
        }
    }
    std::vector<TextScript> scripts(n);
    for (size_t i = 0; i < n; ++i) {
        if (IsStrongScript(own[i])) {
            scripts[i] = own[i];
        } else if (ReadsWith(before[i], levels[i])) {
            scripts[i] = before[i];
        } else if (ReadsWith(after[i], levels[i])) {
            scripts[i] = after[i];
        } else if (IsStrongScript(before[i])) {
            scripts[i] = before[i];
        } else {
            scripts[i] = IsStrongScript(after[i]) ? after[i] : TextScript::Latin;
        }
    }
    return scripts;
}

// Digits and neutrals that read against their script's direction (a number inside Arabic)
// are shaped as common text, so the Arabic shaper never sees them left to right.
TextScript ShapingScript(TextScript context, std::uint8_t level) {
    return ReadsWith(context, level) ? context : TextScript::Common;
}

bool Visible(char32_t cp) {
    return !Unicode::IsWhitespace(cp) && !Unicode::IsInvisible(cp);
}

}  // namespace

std::vector<TextParagraph> TextAnalyser::Analyse(std::string_view utf8, std::string_view font,
                                                 bool bold) {
    std::vector<TextParagraph> out;
    if (utf8.empty()) {
        return out;
    }
    std::u32string text = Utf8::Decode(utf8);
    if (text.size() > MaxCodePoints) {
        Log::Warning("[Text] Text of " + std::to_string(text.size()) + " characters cut to " +
                     std::to_string(MaxCodePoints) + ": \"" +
                     Utf8::Encode(std::u32string_view(text).substr(0, 24)) + "...\"");
        text.resize(MaxCodePoints);
    }
    for (std::u32string& paragraph : SplitParagraphs(text)) {
        out.push_back(AnalyseParagraph(std::move(paragraph), font, bold));
    }
    return out;
}

TextParagraph TextAnalyser::AnalyseParagraph(std::u32string text, std::string_view font,
                                             bool bold) {
    TextParagraph paragraph;
    paragraph.text = std::move(text);
    const std::u32string& cps = paragraph.text;
    const std::vector<std::uint8_t> levels = Bidi::ResolveLevels(cps);
    const std::vector<TextScript> contexts = ContextScripts(cps, levels);

    FaceChoice previous;
    for (size_t i = 0; i < cps.size(); ++i) {
        const FaceChoice face = ChooseFace(cps[i], previous, contexts[i], font, bold);
        if (Visible(cps[i]) && !(face && _Fonts.Provides(face, cps[i]))) {
            ++paragraph.missingGlyphs;
        }
        AppendToRuns(paragraph.runs, i, face, ShapingScript(contexts[i], levels[i]), levels[i]);
        previous = face;
    }

    if (!paragraph.runs.empty()) {
        paragraph.primary = paragraph.runs.front().face;
    } else {
        const std::vector<FaceChoice>& chain = _Fonts.FacesFor(font, bold, TextScript::Latin);
        if (!chain.empty()) {
            paragraph.primary = chain.front();
        }
    }
    return paragraph;
}

FaceChoice TextAnalyser::ChooseFace(char32_t cp, const FaceChoice& previous, TextScript context,
                                    std::string_view font, bool bold) {
    // Marks stay with their base letter; spaces stay in the run they sit in when its face
    // has them, which keeps a sentence in one run.
    const bool attaches = Unicode::IsCombining(cp) || Unicode::IsInvisible(cp);
    if (previous && (attaches || (Unicode::IsWhitespace(cp) && _Fonts.Provides(previous, cp)))) {
        return previous;
    }
    const std::vector<FaceChoice>& chain = _Fonts.FacesFor(font, bold, context);
    for (const FaceChoice& candidate : chain) {
        if (_Fonts.Provides(candidate, cp)) {
            return candidate;
        }
    }
    // Nothing has it: the script's own face shows its missing-glyph box.
    return chain.empty() ? FaceChoice{} : chain.front();
}

void TextAnalyser::AppendToRuns(std::vector<TextRun>& runs, size_t index, const FaceChoice& face,
                                TextScript script, std::uint8_t level) {
    const bool extends = !runs.empty() && runs.back().face == face && runs.back().level == level &&
                         runs.back().script == script && runs.back().end == index;
    if (extends) {
        runs.back().end = index + 1;
        return;
    }
    runs.push_back(TextRun{index, index + 1, face, script, level});
}
