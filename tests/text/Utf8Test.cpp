/*
 * Checks UTF-8 decoding and encoding, with stress on malformed input. A table of byte strings runs
 * through one parameterised decoding test, and two plain tests cover the encoder: one sends text
 * there and back, the other feeds it values that are no valid characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8.h"

namespace {

struct DecodeCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // A string built from a literal ends at the first zero byte, so the embedded zero case passes
    // its length of 3.
    std::string bytes;
    std::u32string expected;
};

constexpr char32_t R = Utf8::Replacement;

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, DecodesOrReplacesEachSequence) {
    EXPECT_EQ(Utf8::Decode(GetParam().bytes), GetParam().expected);
}

// Some literals are split because a hex escape takes in every hex digit that follows: "\x80b"
// would be one escape, not a byte and a letter.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8DecodeTest,
    ::testing::Values(DecodeCase{"Ascii", "Go!", U"Go!"},
                      DecodeCase{"TwoThreeFourBytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
                                 U"\u00E9\u4E2D\U0001F600"},
                      DecodeCase{"Arabic", "\xD8\xB3\xD9\x84", U"\u0633\u0644"},
                      DecodeCase{"StrayContinuation",
                                 "a\x80"
                                 "b",
                                 {U'a', R, U'b'}},
                      DecodeCase{"OverlongSlash", "\xC0\xAF", {R, R}},
                      DecodeCase{"OverlongThreeByte", "\xE0\x80\xAF", {R, R, R}},
                      DecodeCase{"Surrogate", "\xED\xA0\x80", {R, R, R}},
                      DecodeCase{"AboveMaximum", "\xF4\x90\x80\x80", {R, R, R, R}},
                      DecodeCase{"ImpossibleByte",
                                 "\xFF"
                                 "a",
                                 {R, U'a'}},
                      // A broken sequence is one replacement; the byte that broke it starts anew.
                      DecodeCase{"TruncatedBeforeAscii",
                                 "\xE4\xB8"
                                 "a",
                                 {R, U'a'}},
                      DecodeCase{"TruncatedAtEnd", "ab\xF0\x9F\x98", {U'a', U'b', R}},
                      DecodeCase{"EmbeddedNul", std::string("a\0b", 3), {U'a', 0, U'b'}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Test, EncodeRoundTripsEveryLength) {
    const std::u32string text = U"aé中\U0001F600\u0633";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
}

TEST(Utf8Test, EncodeNeverWritesInvalidBytes) {
    // A lone surrogate and the first value above U+10FFFF each become EF BF BD, the bytes of
    // U+FFFD.
    const std::u32string bad{0xD800, 0x110000, U'x'};
    EXPECT_EQ(Utf8::Encode(bad), "\xEF\xBF\xBD\xEF\xBF\xBDx");
}

}  // namespace
