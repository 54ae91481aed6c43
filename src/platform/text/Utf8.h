// Utf8: conversion between the UTF-8 the game's texts are stored in and the code points
// the layout works on. Texts come from translators and designers, so bad bytes are
// expected: every malformed sequence becomes one U+FFFD and decoding goes on.
#pragma once

#include <string>
#include <string_view>

class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    // Overlong forms, surrogates, code points above U+10FFFF, stray continuation bytes and
    // truncated sequences each decode to one Replacement.
    static std::u32string Decode(std::string_view text);
    // Code points that cannot be encoded (surrogates, above U+10FFFF) are written as
    // Replacement, so the output is always valid UTF-8.
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& out, char32_t codePoint);
};
