/*
 * Converts between UTF-8 bytes and code points, putting the Replacement character in place of
 * whatever is invalid instead of reporting an error. Decoding takes the expected length from the
 * lead byte and then consumes continuation bytes while they are valid. Encoding passes each code
 * point through Append, which picks the shortest form.
 */
#include "platform/text/Utf8.h"

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte announces, 0 for bytes that can never start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 could only begin overlong forms and bytes from F5 up would exceed U+10FFFF, so
    // they return 0, as do stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// The second byte carries the extra range limits that rule out overlong forms,
// surrogates and values above U+10FFFF.
bool SecondByteAllowed(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return IsContinuation(second);
    }
}

bool Encodable(char32_t cp) {
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Each code point uses up at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        if (length == 0) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // Take as many bytes as are valid; a broken sequence is replaced as a whole,
        // and the byte that broke it starts the next one.
        int taken = 1;
        // The mask keeps the payload bits of the lead, 0x0F for length 3. E2 82 AC starts as 2,
        // becomes 0x82 and ends as 0x20AC.
        char32_t cp = lead & (0x7F >> length);
        while (taken < length && i + taken < text.size()) {
            const auto byte = static_cast<unsigned char>(text[i + taken]);
            const bool allowed = taken == 1 ? SecondByteAllowed(lead, byte) : IsContinuation(byte);
            if (!allowed) {
                break;
            }
            cp = (cp << 6) | (byte & 0x3F);
            ++taken;
        }
        // Covers text that ends in mid-sequence too. E2 82 41 gives one Replacement for two bytes,
        // then the letter A.
        out.push_back(taken == length ? cp : Replacement);
        i += taken;
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Surrogates and values above U+10FFFF are swapped here, so the branches below only see
    // encodable values.
    if (!Encodable(cp)) {
        cp = Replacement;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC splits into 2, 2 and 0x2C, written as E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    // Exact for ASCII and a lower bound otherwise; the string grows when needed.
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) {
        Append(out, cp);
    }
    return out;
}
