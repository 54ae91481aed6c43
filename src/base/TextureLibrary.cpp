/*
 * Keeps painter functions by name and runs them on demand, each time on a fresh canvas. The
 * constructor adds the built-ins through the same Register that callers use, so they can be
 * replaced by name. Each successful registration takes the next number from one shared counter,
 * which lets caches notice changes. Unknown names fall back to a checker board and are remembered
 * so the warning isn't repeated.
 */
#include "base/TextureLibrary.h"

#include <algorithm>

#include "base/Log.h"

namespace {
constexpr int kPlaceholderSize = 64;
constexpr Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kPlaceholderDark{0.25f, 0.0f, 0.25f, 1.0f};

bool ValidSide(int side) {
    return side >= 1 && side <= TextureLibrary::MaxSide;
}
}  // namespace

TextureLibrary::TextureLibrary() {
    RegisterBuiltIns();
}

bool TextureLibrary::Register(const std::string& name, Painter painter, int width, int height) {
    if (name.empty() || !painter) {
        Log::Error("[Texture Library] A picture needs a name and a painter");
        return false;
    }
    if (!ValidSide(width) || !ValidSide(height)) {
        Log::Error("[Texture Library] Picture \"" + name + "\" has an impossible size " +
                   std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    // Rejected calls return before this point, leaving an earlier picture and the counter
    // untouched. Numbers start at 1, which keeps 0 free for unknown names.
    _Entries[name] = Entry{std::move(painter), width, height, _NextRevision++};
    _ReportedMissing.erase(name);
    return true;
}

bool TextureLibrary::Has(const std::string& name) const {
    return Find(name) != nullptr;
}

std::uint32_t TextureLibrary::Revision(const std::string& name) const {
    const Entry* e = Find(name);
    return e ? e->revision : 0;
}

int TextureLibrary::NaturalWidth(const std::string& name) const {
    const Entry* e = Find(name);
    return e ? e->width : kPlaceholderSize;
}

int TextureLibrary::NaturalHeight(const std::string& name) const {
    const Entry* e = Find(name);
    return e ? e->height : kPlaceholderSize;
}

PixelCanvas TextureLibrary::Paint(const std::string& name, int width, int height) const {
    // The canvas may be smaller or larger than requested after clamping, so painters must take
    // their measurements from the canvas.
    PixelCanvas canvas(std::clamp(width, 1, MaxSide), std::clamp(height, 1, MaxSide));
    const Entry* e = Find(name);
    if (!e) {
        // insert reports true only the first time a name is added; the set is mutable because
        // Paint is const.
        if (_ReportedMissing.insert(name).second) {
            Log::Warning("[Texture Library] No picture named \"" + name +
                         "\"; drawing a placeholder");
        }
        PaintPlaceholder(canvas);
        return canvas;
    }
    e->painter(canvas);
    return canvas;
}

void TextureLibrary::PaintPlaceholder(PixelCanvas& canvas) {
    // A checker board nobody mistakes for real art.
    int cell = std::max(1, std::min(canvas.width(), canvas.height()) / 4);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            bool dark = ((x / cell) + (y / cell)) % 2 == 1;
            canvas.SetPixel(x, y, dark ? kPlaceholderDark : kMagenta);
        }
    }
}

// The pointer leads into the map, so registering the same name again overwrites the entry it
// refers to.
const TextureLibrary::Entry* TextureLibrary::Find(const std::string& name) const {
    auto it = _Entries.find(name);
    return it == _Entries.end() ? nullptr : &it->second;
}

// These painters derive their geometry from the canvas size, so they fit any requested size: at
// 128×128 the rounded rectangle's radius is 32.
void TextureLibrary::RegisterBuiltIns() {
    Register(
        "white", [](PixelCanvas& c) { c.Clear(Color::White()); }, 8, 8);
    Register(
        "circle",
        [](PixelCanvas& c) {
            Vec2 s = c.size();
            c.FillEllipse(s * 0.5f, s * 0.5f, Color::White());
        },
        128, 128);
    Register(
        "rounded-rect",
        [](PixelCanvas& c) {
            Vec2 s = c.size();
            c.FillRoundedRect({0, 0, s.x, s.y}, std::min(s.x, s.y) * 0.25f, Color::White());
        },
        128, 128);
    Register(
        "soft-dot",
        [](PixelCanvas& c) {
            Vec2 s = c.size();
            c.FillRadialGlow(s * 0.5f, std::min(s.x, s.y) * 0.5f, Color::White(), 1.6f);
        },
        32, 32);
}
