#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/text/Bidi.h"
#include "platform/text/Unicode.h"

namespace {

using Levels = std::vector<std::uint8_t>;

struct LevelCase {
    const char* name;
    std::u32string text;
    Levels expected;
};

class BidiLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BidiLevelTest, ResolvesLevels) {
    EXPECT_EQ(Bidi::ResolveLevels(GetParam().text), GetParam().expected);
}

// س ل = Arabic letters (level 1 in a right-to-left paragraph).
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, BidiLevelTest,
    ::testing::Values(
        LevelCase{"Latin", U"ab 1", {0, 0, 0, 0}},
        LevelCase{"ArabicWithDigits", U"\u0633\u0644 12", {1, 1, 1, 2, 2}},
        // A space between a number and Arabic takes the right-to-left side.
        LevelCase{"DigitsBeforeArabic", U"12 \u0633", {2, 2, 1, 1}},
        LevelCase{"LatinInArabic", U"\u0633 ab \u0644", {1, 1, 2, 2, 1, 1}},
        LevelCase{"ArabicInLatin", U"a \u0633\u0644 b", {0, 0, 1, 1, 0, 0}},
        // A number after Arabic inside a Latin text reads as part of the Arabic phrase.
        LevelCase{"NumberAfterArabicInLatin", U"a \u0633 1", {0, 0, 1, 1, 2}},
        LevelCase{"ArabicIndicDigits", U"\u0633 \u0661\u0662", {1, 1, 2, 2}},
        // A mark takes the level of its letter.
        LevelCase{"CombiningMark", U"\u0633\u064E", {1, 1}},
        LevelCase{"NoStrongLetter", U"12 !", {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OrderCase {
    const char* name;
    Levels levels;
    std::vector<size_t> expected;
};

class BidiOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BidiOrderTest, ReordersRuns) {
    EXPECT_EQ(Bidi::VisualOrder(GetParam().levels), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BidiOrderTest,
    ::testing::Values(OrderCase{"Empty", {}, {}}, OrderCase{"AllLeftToRight", {0, 0, 0}, {0, 1, 2}},
                      OrderCase{"AllRightToLeft", {1, 1, 1}, {2, 1, 0}},
                      // Arabic, number, Arabic: the number stays a unit in the middle.
                      OrderCase{"NumberInArabic", {1, 2, 1}, {2, 1, 0}},
                      // Two left-to-right runs inside Arabic keep their own order.
                      OrderCase{"LatinPairInArabic", {1, 2, 2, 1}, {3, 1, 2, 0}},
                      OrderCase{"ArabicPairInLatin", {0, 1, 1, 0}, {0, 2, 1, 3}},
                      OrderCase{"ArabicAndNumberInLatin", {0, 1, 2, 0}, {0, 2, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnicodeTest, ScriptsOfTheGameLanguages) {
    EXPECT_EQ(Unicode::ScriptOf(U'ß'), TextScript::Latin);
    EXPECT_EQ(Unicode::ScriptOf(U'é'), TextScript::Latin);
    EXPECT_EQ(Unicode::ScriptOf(U'Ж'), TextScript::Cyrillic);
    EXPECT_EQ(Unicode::ScriptOf(U'\u0633'), TextScript::Arabic);
    EXPECT_EQ(Unicode::ScriptOf(U'中'), TextScript::Cjk);
    EXPECT_EQ(Unicode::ScriptOf(U'か'), TextScript::Cjk);
    EXPECT_EQ(Unicode::ScriptOf(U'カ'), TextScript::Cjk);
    EXPECT_EQ(Unicode::ScriptOf(U'7'), TextScript::Common);
    EXPECT_EQ(Unicode::ScriptOf(U'«'), TextScript::Common);
    EXPECT_EQ(Unicode::ScriptOf(0xFFFD), TextScript::Common);
}

}  // namespace
