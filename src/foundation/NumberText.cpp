#include "foundation/NumberText.h"

#include <charconv>
#include <cmath>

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
