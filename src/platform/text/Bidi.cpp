/*
 * Works out the direction of every character in a paragraph and the order in which a line's runs
 * are drawn. ResolveLevels takes the base level, settles letters, digits and marks in one pass,
 * lets neutrals follow their surroundings in a second, and turns the result into numeric levels.
 * VisualOrder is a separate later step that needs only one level per run. No state is kept between
 * calls.
 */
#include "platform/text/Bidi.h"

#include <algorithm>

#include "platform/text/Unicode.h"

namespace {

// After the weak types are settled every character is one of these.
enum class Resolved { Left, Right, Number, Neutral };

bool IsStrong(BidiType type) {
    return type == BidiType::LeftToRight || type == BidiType::RightToLeft;
}

// Direction a character lends its neutral neighbours: numbers count as right-to-left.
Resolved Influence(Resolved r) {
    return r == Resolved::Number ? Resolved::Right : r;
}

// One forward pass that needs only the last strong letter and the previous result. In "a 12" the
// digits become Left; after an Arabic letter the same digits become Number.
std::vector<Resolved> ResolveWeakTypes(std::u32string_view text, Resolved paragraph) {
    std::vector<Resolved> out(text.size(), Resolved::Neutral);
    // Text before the first strong letter behaves as if a letter of the paragraph's direction
    // stood in front of it.
    Resolved lastStrong = paragraph;
    Resolved previous = paragraph;
    for (size_t i = 0; i < text.size(); ++i) {
        const BidiType type = Unicode::BidiTypeOf(text[i]);
        Resolved r = Resolved::Neutral;
        switch (type) {
            case BidiType::LeftToRight:
                r = Resolved::Left;
                break;
            case BidiType::RightToLeft:
                r = Resolved::Right;
                break;
            case BidiType::EuropeanDigit:
                // Numbers after left-to-right letters are simply part of that text.
                r = lastStrong == Resolved::Left ? Resolved::Left : Resolved::Number;
                break;
            // Unlike European digits, these stay Number even after left-to-right letters.
            case BidiType::ArabicDigit:
                r = Resolved::Number;
                break;
            case BidiType::NonSpacingMark:
                // A mark shares the result of the character it sits on, even Neutral, so the two
                // are never split.
                r = previous;
                break;
            case BidiType::Neutral:
                r = Resolved::Neutral;
                break;
        }
        if (IsStrong(type)) {
            lastStrong = r;
        }
        out[i] = r;
        previous = r;
    }
    return out;
}

// Gives each stretch of neutrals one direction, so no Neutral is left for LevelOf. In a
// left-to-right paragraph, a space between an Arabic letter and a Number sees Right on both sides
// and becomes Right; between Left and Right it falls back to Left.
void ResolveNeutrals(std::vector<Resolved>& types, Resolved paragraph) {
    size_t i = 0;
    while (i < types.size()) {
        if (types[i] != Resolved::Neutral) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < types.size() && types[end] == Resolved::Neutral) {
            ++end;
        }
        const Resolved before = i == 0 ? paragraph : Influence(types[i - 1]);
        const Resolved after = end == types.size() ? paragraph : Influence(types[end]);
        const Resolved chosen = before == after ? before : paragraph;
        std::fill(types.begin() + static_cast<std::ptrdiff_t>(i),
                  types.begin() + static_cast<std::ptrdiff_t>(end), chosen);
        i = end;
    }
}

// With base 0, Left is 0, Right 1 and Number 2; with base 1, Right is 1 while Left and Number are
// both 2. Numbers thus get an even level above the right-to-left text around them.
std::uint8_t LevelOf(Resolved r, std::uint8_t base) {
    if (r == Resolved::Number) {
        return base + (base % 2 == 0 ? 2 : 1);
    }
    const bool rtl = r == Resolved::Right;
    if (base % 2 == 0) {
        return rtl ? base + 1 : base;
    }
    return rtl ? base : base + 1;
}

}  // namespace

// Digits and punctuation do not decide; a paragraph without strong letters, or an empty one, is
// left-to-right.
std::uint8_t Bidi::BaseLevel(std::u32string_view paragraph) {
    for (char32_t cp : paragraph) {
        const BidiType type = Unicode::BidiTypeOf(cp);
        if (type == BidiType::LeftToRight) {
            return 0;
        }
        if (type == BidiType::RightToLeft) {
            return 1;
        }
    }
    return 0;
}

std::vector<std::uint8_t> Bidi::ResolveLevels(std::u32string_view paragraph) {
    const std::uint8_t base = BaseLevel(paragraph);
    const Resolved direction = base == 0 ? Resolved::Left : Resolved::Right;
    std::vector<Resolved> types = ResolveWeakTypes(paragraph, direction);
    ResolveNeutrals(types, direction);
    std::vector<std::uint8_t> levels(types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        levels[i] = LevelOf(types[i], base);
    }
    return levels;
}

std::vector<size_t> Bidi::VisualOrder(const std::vector<std::uint8_t>& runLevels) {
    std::vector<size_t> order(runLevels.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // The highest level below is read through an iterator that must not be the end.
    if (runLevels.empty()) {
        return order;
    }
    // Without explicit embeddings the lowest odd level is always 1.
    const int highest = *std::max_element(runLevels.begin(), runLevels.end());
    // For levels 1, 2, 2, 1 the pass at level 2 gives 0, 2, 1, 3 and the pass at level 1 gives 3,
    // 1, 2, 0: the line is mirrored, but the two inner runs keep their order.
    for (int level = highest; level >= 1; --level) {
        size_t i = 0;
        while (i < order.size()) {
            // Levels are looked up through order, because earlier passes have already moved the
            // runs.
            if (runLevels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < order.size() && runLevels[order[end]] >= level) {
                ++end;
            }
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
    return order;
}
