/*
 * Keeps several painted sizes of each picture and decides on each request whether to reuse one,
 * draw a near one scaled, or paint a new one. A request first looks for a match within a pixel,
 * then for the nearest size, and reaches the painting step only when there is no size yet or the
 * wanted one has held for enough frames. Both the waiting and the choice of which size to discard
 * rest on the frame counter, so BeginFrame must run once per frame before the requests. Returned
 * textures are borrowed from the cache.
 */
#include "platform/sdl/SdlTextureCache.h"

#include <algorithm>
#include <cstdlib>

#include "base/Log.h"

namespace {
// Sizes this close are the same size: one pixel of rounding must not build a new texture.
constexpr int kSnapPixels = 1;
// Bounds the sizes one picture can have waiting, so a tween that asks for many sizes cannot grow
// the list without end.
constexpr std::size_t kMaxCandidates = 16;

bool Near(int a, int b) {
    return std::abs(a - b) <= kSnapPixels;
}

void MirrorRows(std::vector<std::uint32_t>& pixels, int width, int height) {
    for (int y = 0; y < height; ++y) {
        auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
        std::reverse(row, row + width);
    }
}
}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, const TextureLibrary& library)
    : _Renderer(renderer), _Library(library), _LibraryChanges(library.ChangeCount()) {}

void SdlTextureCache::BeginFrame() {
    ++_Frame;
    if (_Library.ChangeCount() == _LibraryChanges) {
        return;
    }
    _LibraryChanges = _Library.ChangeCount();
    for (auto& [name, picture] : _Pictures) {
        std::uint32_t revision = _Library.Revision(name);
        if (revision != picture.revision) {
            // Destroys the textures painted from the old picture. With no size left, the next Get
            // paints at once instead of waiting for a steady size.
            picture = Picture{};
            picture.revision = revision;
        }
    }
}

PictureTexture SdlTextureCache::Get(const std::string& name, int width, int height, bool mirrored) {
    width = std::clamp(width, 1, TextureLibrary::MaxSide);
    height = std::clamp(height, 1, TextureLibrary::MaxSide);
    Picture& picture = Lookup(name);
    if (Variant* v = Closest(picture, width, height, mirrored, true)) {
        return Use(*v);
    }
    Variant* nearest = Closest(picture, width, height, mirrored, false);
    // With 100×100 built, a picture that jumps to 120×120 is drawn from the old texture for two
    // frames and painted at its new size on the third. Steady also does the counting, so it has to
    // be called on each frame that misses.
    if (!nearest || Steady(picture, width, height, mirrored)) {
        if (Variant* built = Build(picture, name, width, height, mirrored)) {
            return Use(*built);
        }
        // Searched again because Build may have erased a size before failing, which would leave
        // the earlier pointer dangling.
        nearest = Closest(picture, width, height, mirrored, false);
    }
    return nearest ? Use(*nearest) : PictureTexture{};
}

PictureTexture SdlTextureCache::GetNatural(const std::string& name) {
    // Follows the same waiting rule as other requests, so the texture returned can have another
    // size while the natural one is not yet built.
    return Get(name, _Library.NaturalWidth(name), _Library.NaturalHeight(name));
}

std::size_t SdlTextureCache::TextureCount() const {
    std::size_t n = 0;
    for (const auto& [name, picture] : _Pictures) {
        n += picture.variants.size();
    }
    return n;
}

std::size_t SdlTextureCache::TextureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, picture] : _Pictures) {
        for (const Variant& v : picture.variants) {
            bytes += static_cast<std::size_t>(v.info.width) * v.info.height * 4;
        }
    }
    return bytes;
}

SdlTextureCache::Picture& SdlTextureCache::Lookup(const std::string& name) {
    auto it = _Pictures.find(name);
    if (it != _Pictures.end()) {
        return it->second;
    }
    Picture& picture = _Pictures[name];
    picture.revision = _Library.Revision(name);
    return picture;
}

// An exact search returns the first size within a pixel on both sides, or null. Otherwise the
// lowest score wins, and null means that nothing with this mirroring has been built.
SdlTextureCache::Variant* SdlTextureCache::Closest(Picture& picture, int width, int height,
                                                   bool mirrored, bool exact) {
    Variant* best = nullptr;
    long bestScore = 0;
    for (Variant& v : picture.variants) {
        if (v.mirrored != mirrored) {
            continue;
        }
        if (exact) {
            if (Near(v.info.width, width) && Near(v.info.height, height)) {
                return &v;
            }
            continue;
        }
        // Shrinking a bigger picture looks better than blowing up a smaller one.
        long dw = v.info.width - width;
        long dh = v.info.height - height;
        // The penalty outweighs ordinary size differences: for a wanted 100×100, a 300×300 texture
        // scores 400 and a 90×90 one 100020, so the larger is shrunk.
        long score = std::labs(dw) + std::labs(dh) + (dw < 0 || dh < 0 ? 100000 : 0);
        if (!best || score < bestScore) {
            best = &v;
            bestScore = score;
        }
    }
    return best;
}

bool SdlTextureCache::Steady(Picture& picture, int width, int height, bool mirrored) {
    auto& candidates = picture.candidates;
    for (Candidate& c : candidates) {
        if (c.width != width || c.height != height || c.mirrored != mirrored) {
            continue;
        }
        // Several requests in one frame count once, and a skipped frame starts the count again at
        // 1.
        if (c.lastSeen + 1 == _Frame) {
            ++c.frames;
        } else if (c.lastSeen != _Frame) {
            c.frames = 1;
        }
        c.lastSeen = _Frame;
        return c.frames >= SteadyFrames;
    }
    // Sizes not asked for in this frame or the last have lost their run, so they make room. If the
    // list is still full, the new size is not recorded and has to be asked for again.
    std::erase_if(candidates, [this](const Candidate& c) { return c.lastSeen + 1 < _Frame; });
    if (candidates.size() < kMaxCandidates) {
        candidates.push_back({width, height, mirrored, 1, _Frame});
    }
    return SteadyFrames <= 1;
}

SdlTextureCache::Variant* SdlTextureCache::Build(Picture& picture, const std::string& name,
                                                 int width, int height, bool mirrored) {
    auto& variants = picture.variants;
    if (variants.size() >= MaxSizesPerPicture) {
        // Only a size nobody drew last frame may make room.
        auto oldest = std::min_element(
            variants.begin(), variants.end(),
            [](const Variant& a, const Variant& b) { return a.lastUsed < b.lastUsed; });
        // The least recently used size was drawn in this frame or the last, so all of them were.
        // Discarding one would only have it painted again soon; the caller falls back to the
        // nearest size.
        if (oldest->lastUsed + 1 >= _Frame) {
            return nullptr;
        }
        variants.erase(oldest);
    }
    // Counted before the texture is made, so a painting whose upload fails is included.
    ++_Builds;
    std::vector<std::uint32_t> pixels = _Library.Paint(name, width, height).ToArgb();
    if (mirrored) {
        MirrorRows(pixels, width, height);
    }
    SdlTexturePtr texture(SDL_CreateTexture(_Renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), width * 4) != 0) {
        // Logs once per picture name, since a failing picture may be tried again every frame.
        if (_ReportedFailures.insert(name).second) {
            Log::Error("[Renderer] Could not make a texture for \"" + name +
                       "\": " + SDL_GetError());
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);

    Variant v;
    v.info.texture = texture.get();
    v.info.width = width;
    v.info.height = height;
    v.info.opaque = std::all_of(pixels.begin(), pixels.end(),
                                [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    // Alpha is compared too, so a uniformly half-transparent picture is solid but not opaque. Get
    // clamps both sides to at least 1, so there is a first pixel to compare with.
    v.info.solid = std::all_of(pixels.begin(), pixels.end(),
                               [&](std::uint32_t p) { return p == pixels.front(); });
    std::uint32_t first = pixels.front();
    // Unpacks ARGB into red, green, blue, alpha order: 0x80FF0000 becomes 255, 0, 0, 128.
    v.info.solidColor =
        Color::FromBytes((first >> 16) & 0xFF, (first >> 8) & 0xFF, first & 0xFF, first >> 24);
    v.texture = std::move(texture);
    v.mirrored = mirrored;
    // The size no longer waits; should it be discarded later, it has to prove itself steady from
    // the start.
    std::erase_if(picture.candidates, [&](const Candidate& c) {
        return c.width == width && c.height == height && c.mirrored == mirrored;
    });
    variants.push_back(std::move(v));
    // Points into the vector, so it holds only until the next size is added or erased.
    return &variants.back();
}

PictureTexture SdlTextureCache::Use(Variant& v) {
    // This stamp protects the size from being discarded by Build during this frame and the next.
    v.lastUsed = _Frame;
    return v.info;
}
