/*
 * Compares the leading sprites and texts of a frame with those remembered from the frame before,
 * and counts how many from the bottom up have held still long enough to come from one picture. A
 * caller observes first, then takes a target from BeginBake, draws the steady items into it and
 * passes their number to EndBake. That number links the two halves: Observe sets it to zero once
 * the picture no longer matches the frame.
 */
#include "platform/sdl/SdlStaticLayer.h"

#include <algorithm>

#include "base/Log.h"

std::size_t SdlStaticLayer::Observe(const Context& context, const DrawList& list,
                                    const std::vector<PaintKey>& keys) {
    if (!_HasContext || !(context == _Context)) {
        _Context = context;
        _HasContext = true;
        _Seen.clear();
        _Baked = 0;
    }
    if (!list.meshes.empty()) {
        _Seen.clear();
        _Baked = 0;
        return 0;
    }
    std::size_t steady = 0;
    bool stillSteady = true;
    std::size_t i = 0;
    for (; i < keys.size(); ++i) {
        const PaintKey& key = keys[i];
        if (key.kind != DrawKind::Sprite && key.kind != DrawKind::Text) {
            break;  // effects move every frame
        }
        if (i < _Seen.size() && Same(_Seen[i], list, key)) {
            // A new or changed item starts at age 0 and StableFrames is 3 + 2 = 5, so it becomes
            // steady on its sixth identical frame.
            _Seen[i].age = std::min(_Seen[i].age + 1, StableFrames);
        } else {
            if (i >= _Seen.size()) {
                _Seen.emplace_back();
            }
            Remember(_Seen[i], list, key);
        }
        // One young item ends the prefix, because whatever lies above it must be drawn after it:
        // ages 5, 5, 2, 5 give 2. Items further up still age.
        stillSteady = stillSteady && _Seen[i].age >= StableFrames;
        steady += stillSteady ? 1 : 0;
    }
    // Forgets items beyond this frame's prefix, so a prefix shorter than the picture fails the
    // count check below.
    _Seen.resize(i);
    if (_Baked > 0) {
        // Every item the picture holds must be unchanged.
        bool intact =
            _Baked <= _Seen.size() &&
            std::all_of(_Seen.begin(), _Seen.begin() + static_cast<std::ptrdiff_t>(_Baked),
                        [](const Seen& s) { return s.age > 0; });
        if (!intact) {
            _Baked = 0;
        }
    }
    return steady;
}

SDL_Texture* SdlStaticLayer::BeginBake(SDL_Renderer* renderer) {
    // Cleared before anything is drawn, so a failed or unfinished bake does not pass for a usable
    // layer.
    _Baked = 0;
    const int w = std::max(_Context.outputWidth, 1);
    const int h = std::max(_Context.outputHeight, 1);
    if (_Texture && _TextureWidth == w && _TextureHeight == h) {
        return _Texture.get();
    }
    _Texture.reset(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!_Texture) {
        Log::Warning(std::string("[Renderer] No picture for the steady layer: ") + SDL_GetError());
        _TextureWidth = _TextureHeight = 0;
        return nullptr;
    }
    SDL_SetTextureBlendMode(_Texture.get(), SDL_BLENDMODE_NONE);
    _TextureWidth = w;
    _TextureHeight = h;
    return _Texture.get();
}

void SdlStaticLayer::Drop() {
    _Texture.reset();
    _TextureWidth = _TextureHeight = 0;
    _Baked = 0;
    _Seen.clear();
    _HasContext = false;
}

bool SdlStaticLayer::Same(const Seen& seen, const DrawList& list, const PaintKey& key) {
    if (seen.kind != key.kind) {
        return false;
    }
    return key.kind == DrawKind::Sprite ? seen.sprite == list.sprites[key.index]
                                        : seen.text == list.texts[key.index];
}

void SdlStaticLayer::Remember(Seen& seen, const DrawList& list, const PaintKey& key) {
    // The field of the other kind keeps its old value, which is harmless because Same compares the
    // kind first.
    seen.kind = key.kind;
    seen.age = 0;
    if (key.kind == DrawKind::Sprite) {
        seen.sprite = list.sprites[key.index];
    } else {
        seen.text = list.texts[key.index];
    }
}
