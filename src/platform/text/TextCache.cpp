/*
 * Serves drawn texts from a recency list with a hash index over it, and calls the rasteriser only
 * when no stored entry matches. A lookup hashes the inputs, finds the list node through the index,
 * then compares the full inputs before trusting the key. The list, the index and the byte total
 * describe the same entries and must change together, which is why single entries leave through
 * Remove. New or reused entries go to the front and eviction works from the back.
 */
#include "platform/text/TextCache.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// FNV-1a: simple, and stable across runs and builds, unlike std::hash.
class KeyHasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            _Hash ^= bytes[i];
            _Hash *= 0x100000001B3ull;
        }
    }
    void Text(std::string_view text) {
        Number(text.size());  // the length first keeps "ab"+"c" apart from "a"+"bc"
        Bytes(text.data(), text.size());
    }
    // Feeds the value lowest byte first by shifting, so the key does not depend on the machine's
    // byte order.
    void Number(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            const auto byte = static_cast<unsigned char>(value >> (8 * i));
            Bytes(&byte, 1);
        }
    }
    std::uint64_t Value() const { return _Hash; }

private:
    std::uint64_t _Hash = 0xCBF29CE484222325ull;
};

int NormalisedSide(int side) {
    return std::max(side, 0);
}

// Compares everything that went into the key, since two different inputs can share a 64-bit hash.
// The sides must already be normalised: a raw -1 would not match the stored 0.
bool Matches(const TextCache::Entry& entry, std::string_view text, const TextStyle& style,
             int boxWidth, int boxHeight) {
    return entry.boxWidth == boxWidth && entry.boxHeight == boxHeight && entry.text == text &&
           entry.style == style;
}

// Uses the pitch, not the width, so row padding counts towards the budget. A null surface costs 0
// bytes but still takes up one entry.
size_t PixelBytes(const RasterizedText& raster) {
    const SDL_Surface* surface = raster.surface.get();
    return surface == nullptr ? 0 : static_cast<size_t>(surface->pitch) * surface->h;
}

}  // namespace

TextCache::TextCache(TextRasterizer& rasterizer, size_t maxEntries, size_t maxBytes)
    : _Rasterizer(rasterizer), _MaxEntries(std::max<size_t>(maxEntries, 1)), _MaxBytes(maxBytes) {}

std::uint64_t TextCache::KeyOf(std::string_view text, const TextStyle& style, int boxWidth,
                               int boxHeight) {
    KeyHasher h;
    h.Text(text);
    h.Text(style.font);
    h.Number(static_cast<std::uint64_t>(style.size));
    h.Number(static_cast<std::uint64_t>(style.minSize));
    h.Number(static_cast<std::uint64_t>(style.maxSize));
    h.Number(style.bestFit);
    h.Number(style.wrap);
    h.Number(static_cast<std::uint64_t>(style.hAlign));
    h.Number(static_cast<std::uint64_t>(style.vAlign));
    h.Number(std::bit_cast<std::uint32_t>(style.lineSpacing));
    h.Number(style.bold);
    h.Number(static_cast<std::uint64_t>(NormalisedSide(boxWidth)));
    h.Number(static_cast<std::uint64_t>(NormalisedSide(boxHeight)));
    return h.Value();
}

// Returns _Order.end() for a miss. The caller can then insert under the key without leaving an
// older list node that the index no longer reaches.
TextCache::Order::iterator TextCache::Find(std::uint64_t key, std::string_view text,
                                           const TextStyle& style, int boxWidth, int boxHeight) {
    auto it = _Index.find(key);
    if (it == _Index.end()) {
        return _Order.end();
    }
    if (!Matches(**it->second, text, style, boxWidth, boxHeight)) {
        // Two inputs with one key: the newer one takes the slot, so a key always names
        // exactly one picture.
        Remove(it->second);
        return _Order.end();
    }
    return it->second;
}

TextCache::EntryPtr TextCache::Get(std::string_view text, const TextStyle& style, int boxWidth,
                                   int boxHeight) {
    boxWidth = NormalisedSide(boxWidth);
    boxHeight = NormalisedSide(boxHeight);
    const std::uint64_t key = KeyOf(text, style, boxWidth, boxHeight);
    if (auto it = Find(key, text, style, boxWidth, boxHeight); it != _Order.end()) {
        ++_Hits;
        // Splicing relinks the same list node, so the iterator held in _Index stays valid and
        // needs no update.
        _Order.splice(_Order.begin(), _Order, it);
        return *it;
    }
    ++_Misses;
    auto entry = std::make_shared<Entry>();
    entry->key = key;
    entry->text = std::string(text);
    entry->style = style;
    entry->boxWidth = boxWidth;
    entry->boxHeight = boxHeight;
    entry->raster = _Rasterizer.Rasterize(text, style, boxWidth, boxHeight);
    entry->bytes = PixelBytes(entry->raster);
    _Order.push_front(entry);
    _Index[key] = _Order.begin();
    _Bytes += entry->bytes;
    EvictBeyondBudget();
    return entry;
}

// A key held by different inputs gives null here, but the other entry keeps its slot, whereas Find
// would remove it.
TextCache::EntryPtr TextCache::Peek(std::string_view text, const TextStyle& style, int boxWidth,
                                    int boxHeight) const {
    boxWidth = NormalisedSide(boxWidth);
    boxHeight = NormalisedSide(boxHeight);
    auto it = _Index.find(KeyOf(text, style, boxWidth, boxHeight));
    if (it == _Index.end() || !Matches(**it->second, text, style, boxWidth, boxHeight)) {
        return nullptr;
    }
    return *it->second;
}

// The hit and miss counters keep running across a clear.
void TextCache::Clear() {
    _Order.clear();
    _Index.clear();
    _Bytes = 0;
}

// The list node goes last, because the byte count and key are read through it.
void TextCache::Remove(Order::iterator it) {
    _Bytes -= (*it)->bytes;
    _Index.erase((*it)->key);
    _Order.erase(it);
}

void TextCache::EvictBeyondBudget() {
    // The newest entry always stays, even when it alone exceeds the budget: it is about
    // to be drawn.
    while (_Order.size() > 1 && (_Order.size() > _MaxEntries || _Bytes > _MaxBytes)) {
        Remove(std::prev(_Order.end()));
    }
}
