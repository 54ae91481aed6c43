/*
 * Collects text in a char vector and turns it into a std::string only on demand. Every Append
 * passes through Reserve, which makes room and marks the cached string stale, before characters go
 * in at m_bufferPos. Numbers are written digit by digit into the same buffer, floating-point
 * values after rounding to a whole number. ToString copies the written part out once and hands
 * back that copy until the next write or Clear.
 */
#include "foundation/StringFast.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
constexpr int kIntReserve = 16;
constexpr int kFloatReserve = 32;
// Above this a double has no fractional part and does not fit the digit writer.
constexpr double kLargestWholeDigits = 9.0e18;
}  // namespace

// At least one character of capacity, so that doubling in Reserve has something to grow from.
StringFast::StringFast(int initialCapacity)
    : m_buffer(static_cast<size_t>(std::max(initialCapacity, 1))),
      m_charsCapacity(std::max(initialCapacity, 1)) {}

StringFast& StringFast::Clear() {
    m_bufferPos = 0;
    m_isStringGenerated = false;
    return *this;
}

void StringFast::Reserve(int count) {
    // Done before the early return, because a write that fits the buffer also outdates the cached
    // string.
    m_isStringGenerated = false;
    if (m_bufferPos + count <= m_charsCapacity) {
        return;
    }
    // Doubling keeps repeated small appends cheap, and the sum covers one large append. From 32, a
    // count of 16 gives 64, while a count of 100 gives 132.
    m_charsCapacity = std::max(m_charsCapacity + count, 2 * m_charsCapacity);
    std::vector<char> grown(static_cast<size_t>(m_charsCapacity));
    std::copy_n(m_buffer.begin(), m_bufferPos, grown.begin());
    m_buffer.swap(grown);
}

StringFast& StringFast::Append(std::string_view text) {
    Reserve(static_cast<int>(text.size()));
    std::copy(text.begin(), text.end(), m_buffer.begin() + m_bufferPos);
    m_bufferPos += static_cast<int>(text.size());
    return *this;
}

// Does not reserve: the caller must have made room for the digits.
void StringFast::AppendUnsigned(std::uint64_t magnitude) {
    // Least significant digit first, then reversed in place.
    const int start = m_bufferPos;
    // The body runs at least once, so 0 still writes one digit. For 305 it writes 5, 0, 3 before
    // the reversal.
    do {
        m_buffer[static_cast<size_t>(m_bufferPos++)] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::reverse(m_buffer.begin() + start, m_buffer.begin() + m_bufferPos);
}

StringFast& StringFast::Append(std::int32_t value) {
    Reserve(kIntReserve);
    // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits.
    std::int64_t wide = value;
    if (wide < 0) {
        m_buffer[static_cast<size_t>(m_bufferPos++)] = '-';
        wide = -wide;
    }
    AppendUnsigned(static_cast<std::uint64_t>(wide));
    return *this;
}

StringFast& StringFast::Append(float value) {
    AppendRounded(static_cast<double>(value));
    return *this;
}

StringFast& StringFast::Append(double value) {
    AppendRounded(value);
    return *this;
}

void StringFast::AppendRounded(double value) {
    if (std::isnan(value)) {
        Append(std::string_view("NaN"));
        return;
    }
    if (std::isinf(value)) {
        Append(std::string_view(value < 0 ? "-Infinity" : "Infinity"));
        return;
    }
    Reserve(kFloatReserve);
    // Negative zero compares equal too, so it prints without a sign.
    if (value == 0.0) {
        m_buffer[static_cast<size_t>(m_bufferPos++)] = '0';
        return;
    }
    if (value < 0.0) {
        m_buffer[static_cast<size_t>(m_bufferPos++)] = '-';
        value = -value;
    }
    double whole = std::floor(value);
    const double fraction = value - whole;
    // A half rounds up only from an odd whole part: 2.5 stays 2, 3.5 becomes 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    if (whole < kLargestWholeDigits) {
        AppendUnsigned(static_cast<std::uint64_t>(whole));
        return;
    }
    // Only unnormalised amounts get here; they still print as plain digits.
    char digits[400];
    // The largest double has 309 digits before the point, so 400 characters are enough.
    auto result =
        std::to_chars(digits, digits + sizeof(digits), whole, std::chars_format::fixed, 0);
    // Goes through Append to reserve again, as these digits can outgrow kFloatReserve.
    Append(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

// The reference is to a member, so its text changes when ToString runs again after a write.
const std::string& StringFast::ToString() {
    if (!m_isStringGenerated) {
        m_stringGenerated.assign(m_buffer.data(), static_cast<size_t>(m_bufferPos));
        m_isStringGenerated = true;
    }
    return m_stringGenerated;
}
