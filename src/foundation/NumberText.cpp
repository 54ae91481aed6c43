#include "foundation/NumberText.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {
constexpr int kSignificantDigits = 3;

// `value` with exactly `decimals` digits after the point.
std::string Fixed(double value, int decimals) {
    char digits[64];
    auto result =
        std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, decimals);
    return std::string(digits, static_cast<size_t>(result.ptr - digits));
}

double RoundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}
}  // namespace

std::string NumberText::General(double value) {
    char digits[64];
    auto result = std::to_chars(digits, digits + sizeof(digits), value);
    return std::string(digits, static_cast<size_t>(result.ptr - digits));
}

bool NumberText::TryParse(std::string_view text, double& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double parsed = 0.0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(parsed)) {
        return false;
    }
    out = parsed;
    return true;
}

bool NumberText::TryExponent(Notation notation, double value, std::int32_t unit, std::string& out) {
    if (notation == Notation::Suffixes || !std::isfinite(value) || value == 0.0) {
        return false;
    }
    const double magnitude = std::fabs(value);
    // The decimal exponent of the whole amount, without ever forming the amount itself
    // (1000^unit leaves the double range long before the unit table ends).
    long long exponent = static_cast<long long>(std::floor(std::log10(magnitude))) + 3LL * unit;
    if (exponent < 3) {
        return false;
    }
    double mantissa = magnitude / std::pow(10.0, std::floor(std::log10(magnitude)));
    // log10 can land one step off right at a power of ten.
    if (mantissa >= 10.0) {
        mantissa /= 10.0;
        exponent += 1;
    } else if (mantissa < 1.0) {
        mantissa *= 10.0;
        exponent -= 1;
    }
    long long shown = exponent;
    if (notation == Notation::Engineering) {
        shown = exponent - exponent % 3;
        mantissa *= std::pow(10.0, static_cast<double>(exponent - shown));
    }
    const int widest = notation == Notation::Engineering ? 3 : 1;
    int whole = notation == Notation::Engineering ? static_cast<int>(exponent - shown) + 1 : 1;
    double rounded = RoundTo(mantissa, kSignificantDigits - whole);
    // Rounding up can reach the next digit (99.96e3 shows as 100e3) or the next step
    // (9.995e3 shows as 1.00e4, 999.6e3 as 1.00e6).
    if (rounded >= std::pow(10.0, whole)) {
        whole += 1;
        if (whole > widest) {
            shown += notation == Notation::Engineering ? 3 : 1;
            rounded = 1.0;
            whole = 1;
        }
    }
    const int decimals = kSignificantDigits - whole;
    // Appended piece by piece: GCC 12 reports false overlaps in a chain of concatenations.
    std::string text;
    if (value < 0.0) {
        text += '-';
    }
    text += Fixed(rounded, decimals);
    text += 'e';
    text += std::to_string(shown);
    out = std::move(text);
    return true;
}

const char* NumberText::NotationName(Notation notation) {
    switch (notation) {
        case Notation::Scientific:
            return "scientific";
        case Notation::Engineering:
            return "engineering";
        case Notation::Suffixes:
            break;
    }
    return "suffixes";
}

bool NumberText::TryParseNotation(std::string_view name, Notation& out) {
    for (std::int32_t i = 0; i < NotationCount; ++i) {
        auto notation = static_cast<Notation>(i);
        if (name == NotationName(notation)) {
            out = notation;
            return true;
        }
    }
    return false;
}
