// Shared set-up of the text tests: one font library per test suite (opening the faces is
// the slow part), pixel counting, and a log capture that keeps expected errors quiet.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRasterizer.h"

// Tests of one suite share the library and must leave it usable for the next test.
class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { library = std::make_unique<FontLibrary>(); }
    static void TearDownTestSuite() { library.reset(); }

    static FontLibrary& Fonts() { return *library; }

    static TextStyle Style(std::string font = "default", int size = 32) {
        TextStyle style;
        style.font = std::move(font);
        style.size = size;
        return style;
    }

    // Set only between SetUpTestSuite and TearDownTestSuite; Fonts() dereferences it unchecked.
    // The inline keyword lets the header hold the definition.
    static inline std::unique_ptr<FontLibrary> library;
};

// Expects 32-bit pixels with alpha in the top byte, and x and y inside the surface; neither is
// checked.
inline std::uint8_t AlphaAt(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch;
    return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
}

// A null surface counts as 0, the same as a blank one, so a test that must tell them apart checks
// the pointer first.
inline int InkPixels(const SDL_Surface* surface) {
    if (surface == nullptr) {
        return 0;
    }
    int count = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            count += AlphaAt(surface, x, y) > 0 ? 1 : 0;
        }
    }
    return count;
}

// Collects log lines while alive and keeps stderr quiet.
class QuietLog {
public:
    QuietLog() {
        Log::SetStderr(false);
        // The callback keeps a pointer to this object, which is why copying is deleted below.
        Log::SetCapture([this](LogLevel level, std::string_view line) {
            lines.emplace_back(level, std::string(line));
        });
    }
    ~QuietLog() {
        // The capture goes first, while the vector it writes to still exists.
        Log::SetCapture({});
        Log::SetStderr(true);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

    // The level must match exactly; the text may stand anywhere in the line.
    bool Has(LogLevel level, const std::string& part) const {
        for (const auto& [lineLevel, text] : lines) {
            if (lineLevel == level && text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::pair<LogLevel, std::string>> lines;
};
