// TextureLibrary: the game's pictures, looked up by name. There are no image files: each
// picture is a painter function that draws it into a PixelCanvas of whatever size it is
// asked for, so the renderer can build it at the size it is shown at (crisp edges, and no
// scaled blits, which cost five times a plain one in the software renderer).
//
// The library holds the recipes; the renderer builds and caches the textures (see
// SdlTextureCache). A name that was never registered is drawn as a magenta placeholder and
// logged once; it never stops the game.
//
// Built-in pictures, registered by the constructor:
//   "white"         opaque white square (tinted rectangles, bars)
//   "circle"        white disc
//   "rounded-rect"  white rectangle with corners a quarter of the short side
//   "soft-dot"      white dot fading to transparent at its edge (particles)
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/PixelCanvas.h"

class TextureLibrary {
public:
    using Painter = std::function<void(PixelCanvas&)>;
    static constexpr int MaxSide = 4096;

    TextureLibrary();

    // Registers or replaces a picture. `width`×`height` is its natural size in pixels,
    // used when nothing says how big it is drawn. False (with a log line) for an empty
    // name, a missing painter or a size outside 1…MaxSide.
    bool Register(const std::string& name, Painter painter, int width, int height);
    bool Has(const std::string& name) const;
    // Changes whenever the picture under `name` is replaced; 0 for unknown names.
    std::uint32_t Revision(const std::string& name) const;
    // Changes with every registration: caches compare it once a frame.
    std::uint32_t ChangeCount() const { return _NextRevision; }
    // The registered size; the placeholder's size for unknown names.
    int NaturalWidth(const std::string& name) const;
    int NaturalHeight(const std::string& name) const;

    // Paints the picture at the given size (clamped to 1…MaxSide). Unknown names give the
    // placeholder, with one log line per name.
    PixelCanvas Paint(const std::string& name, int width, int height) const;
    static void PaintPlaceholder(PixelCanvas& canvas);

private:
    struct Entry {
        Painter painter;
        int width = 0;
        int height = 0;
        std::uint32_t revision = 0;
    };
    const Entry* Find(const std::string& name) const;
    void RegisterBuiltIns();

    std::unordered_map<std::string, Entry> _Entries;
    std::uint32_t _NextRevision = 1;
    mutable std::unordered_set<std::string> _ReportedMissing;
};
