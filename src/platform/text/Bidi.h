// Bidi: a small bidirectional layout by runs, enough for Arabic texts with numbers and
// Latin words inside them (prices, levels, brand names) and for Arabic words inside
// left-to-right texts. Explicit embeddings and isolates are not supported; their control
// characters are removed before layout.
//
// Levels follow the usual convention: even levels read left to right, odd levels right
// to left. A paragraph's base level comes from its first strong letter.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class Bidi {
public:
    // 0 for left-to-right paragraphs, 1 when the first strong letter is right-to-left.
    static std::uint8_t BaseLevel(std::u32string_view paragraph);
    // One level per code point. Digits keep their left-to-right order inside
    // right-to-left text; spaces and punctuation take the direction of their neighbours
    // when both agree, else the paragraph's.
    static std::vector<std::uint8_t> ResolveLevels(std::u32string_view paragraph);
    // The left-to-right drawing order of a line's runs, given each run's level in logical
    // order: every maximal sequence at or above a level is reversed, from the highest
    // level down to the lowest odd one.
    static std::vector<size_t> VisualOrder(const std::vector<std::uint8_t>& runLevels);
};
