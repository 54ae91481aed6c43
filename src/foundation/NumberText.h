// NumberText: the general number text in which the save keeps its big balances, and its
// reader. The text is the shortest one that reads back to the same double, with "." as the
// decimal separator whatever the device locale, so a save moves between phones intact.
//
// It also writes big values (mantissa × 1000^unit) in the exponent notations the player may
// choose instead of the unit suffixes. Both show three significant digits:
//   scientific   one digit before the point, any exponent      1.23e45, 9.99e3
//   engineering  one to three digits, exponent a multiple of 3 1.23e3, 12.3e6, 123e6
// Amounts below 1000 have no exponent and read the same in every notation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class NumberText {
public:
    enum class Notation : std::int32_t { Suffixes = 0, Scientific = 1, Engineering = 2 };
    static constexpr std::int32_t NotationCount = 3;

    static std::string General(double value);
    // False (out unchanged) for anything but one finite number, surrounding spaces allowed.
    static bool TryParse(std::string_view text, double& out);

    // The exponent form of value × 1000^unit in `notation`. False (out unchanged) when the
    // amount is written as it always was: the suffix notation, an amount below 1000, or a
    // mantissa that is not a finite number.
    static bool TryExponent(Notation notation, double value, std::int32_t unit, std::string& out);

    // "suffixes", "scientific", "engineering": the words of the settings and the dump.
    static const char* NotationName(Notation notation);
    static bool TryParseNotation(std::string_view name, Notation& out);
};
