// SdlTextureCache: the textures of the picture library for one SDL renderer.
//
// A picture is built at the size it is drawn at, because a texture blitted at its own size
// is both crisper and several times cheaper than a scaled one in the software renderer.
// Sizes that change every frame (a sprite being scaled by a tween) would rebuild the
// picture every frame, so a new size is only built once it has held for SteadyFrames
// frames; meanwhile the nearest size already built is drawn scaled. The first size asked
// for is built at once, so pictures that never change size never draw scaled.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/TextureLibrary.h"
#include "platform/sdl/SdlHandles.h"

struct PictureTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel fully opaque: may be drawn without blending
    // Every pixel the same colour: may be drawn as a filled rectangle.
    bool solid = false;
    Color solidColor;

    explicit operator bool() const { return texture != nullptr; }
};

class SdlTextureCache {
public:
    static constexpr int SteadyFrames = 3;
    static constexpr std::size_t MaxSizesPerPicture = 8;

    SdlTextureCache(SDL_Renderer* renderer, const TextureLibrary& library);

    // Starts a frame: sizes are counted per frame, and replaced pictures are dropped here.
    void BeginFrame();
    // The picture for drawing at about width×height pixels (see above). Empty when SDL
    // could not make the texture.
    PictureTexture Get(const std::string& name, int width, int height, bool mirrored = false);
    // At the size the picture was registered with.
    PictureTexture GetNatural(const std::string& name);

    std::size_t TextureCount() const;
    // Pixel memory of the textures held.
    std::size_t TextureBytes() const;
    // Pictures painted so far: painting borrows a lot of memory for a moment.
    std::uint64_t buildCount() const { return _Builds; }
    // Changes whenever a picture of the library is replaced.
    std::uint32_t libraryChanges() const { return _Library.ChangeCount(); }
    void Clear() { _Pictures.clear(); }

private:
    struct Variant {
        SdlTexturePtr texture;
        PictureTexture info;
        bool mirrored = false;
        std::uint64_t lastUsed = 0;
    };
    struct Candidate {
        int width = 0;
        int height = 0;
        bool mirrored = false;
        int frames = 0;
        std::uint64_t lastSeen = 0;
    };
    struct Picture {
        std::uint32_t revision = 0;
        std::vector<Variant> variants;
        std::vector<Candidate> candidates;
    };

    Picture& Lookup(const std::string& name);
    static Variant* Closest(Picture& picture, int width, int height, bool mirrored, bool exact);
    // True when the size has now been asked for on enough frames in a row.
    bool Steady(Picture& picture, int width, int height, bool mirrored);
    Variant* Build(Picture& picture, const std::string& name, int width, int height, bool mirrored);
    PictureTexture Use(Variant& v);

    SDL_Renderer* _Renderer;
    const TextureLibrary& _Library;
    std::unordered_map<std::string, Picture> _Pictures;
    std::uint64_t _Frame = 1;
    std::uint64_t _Builds = 0;
    std::uint32_t _LibraryChanges = 0;
    std::unordered_set<std::string> _ReportedFailures;
};
