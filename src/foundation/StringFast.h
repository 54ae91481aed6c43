// StringFast: a growable character buffer that builds the number and time texts of the
// HUD without making intermediate strings. The finished string is made once and handed
// out again until the next write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class StringFast {
public:
    explicit StringFast(int initialCapacity = 32);

    // Position back to 0; the last string is no longer current.
    StringFast& Clear();
    StringFast& Append(std::string_view text);
    StringFast& Append(const char* text) { return Append(std::string_view(text)); }
    StringFast& Append(const std::string& text) { return Append(std::string_view(text)); }
    // Decimal digits, with a leading "-" when negative.
    StringFast& Append(std::int32_t value);
    // The value rounded to the nearest integer, a half going to the even neighbour.
    StringFast& Append(float value);
    StringFast& Append(double value);

    const std::string& ToString();
    int Length() const { return m_bufferPos; }
    int Capacity() const { return m_charsCapacity; }

private:
    void Reserve(int count);
    void AppendUnsigned(std::uint64_t magnitude);
    void AppendRounded(double value);

    std::vector<char> m_buffer;
    std::int32_t m_bufferPos = 0;
    std::int32_t m_charsCapacity = 0;
    std::string m_stringGenerated;
    bool m_isStringGenerated = false;
};
