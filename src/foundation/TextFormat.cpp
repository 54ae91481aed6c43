/*
 * Copies the pattern from left to right and swaps each indexed placeholder for its argument.
 * Inserted text is not scanned again, so an argument containing "{0}" appears as it is.
 */
#include "foundation/TextFormat.h"

#include <cctype>

std::string TextFormat::Format(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] != '{') {
            out += pattern[i++];
            continue;
        }
        size_t end = i + 1;
        while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end]))) {
            ++end;
        }
        // At most six digits, which keeps std::stoul far from overflow. In "{12}" end stops at 3,
        // giving two digits.
        const bool indexed =
            end > i + 1 && end < pattern.size() && pattern[end] == '}' && end - i - 1 <= 6;
        if (!indexed) {
            // Copies only the brace, so in "{{0}" the second brace still starts a placeholder.
            out += pattern[i++];
            continue;
        }
        const size_t index = std::stoul(pattern.substr(i + 1, end - i - 1));
        if (index < args.size()) {
            out += args[index];
        } else {
            out.append(pattern, i, end - i + 1);
        }
        i = end + 1;
    }
    return out;
}
