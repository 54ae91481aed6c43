// TextCache: drawn texts by (text, style, box size), so a label that does not change
// costs nothing per frame.
//
// Each entry has a stable 64-bit key (the same inputs give the same key in every run of
// the game), which the renderer uses to key its texture of the entry. Entries are shared:
// one that is evicted stays valid for whoever still holds it. The cache keeps the most
// recently used entries within a count and a pixel-memory budget.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text/RasterizedText.h"
#include "platform/text/TextRasterizer.h"
#include "platform/text/TextStyle.h"

class TextCache {
public:
    struct Entry {
        std::uint64_t key = 0;
        std::string text;
        TextStyle style;
        int boxWidth = 0;  // 0: unbounded
        int boxHeight = 0;
        RasterizedText raster;
        size_t bytes = 0;  // pixel memory held
    };
    using EntryPtr = std::shared_ptr<const Entry>;

    static constexpr size_t DefaultMaxEntries = 512;
    static constexpr size_t DefaultMaxBytes = size_t{96} << 20;

    explicit TextCache(TextRasterizer& rasterizer, size_t maxEntries = DefaultMaxEntries,
                       size_t maxBytes = DefaultMaxBytes);

    // Box sides of 0 or less all mean unbounded and share a key.
    static std::uint64_t KeyOf(std::string_view text, const TextStyle& style, int boxWidth,
                               int boxHeight);
    // Never null. Draws the text on a miss.
    EntryPtr Get(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight);
    // The cached entry or null, without drawing or touching the recency order.
    EntryPtr Peek(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight) const;
    void Clear();

    size_t Size() const { return _Order.size(); }
    size_t Bytes() const { return _Bytes; }
    std::uint64_t Hits() const { return _Hits; }
    std::uint64_t Misses() const { return _Misses; }

private:
    using Order = std::list<EntryPtr>;

    Order::iterator Find(std::uint64_t key, std::string_view text, const TextStyle& style,
                         int boxWidth, int boxHeight);
    void Remove(Order::iterator it);
    void EvictBeyondBudget();

    TextRasterizer& _Rasterizer;
    size_t _MaxEntries;
    size_t _MaxBytes;
    Order _Order;  // most recently used first
    std::unordered_map<std::uint64_t, Order::iterator> _Index;
    size_t _Bytes = 0;
    std::uint64_t _Hits = 0;
    std::uint64_t _Misses = 0;
};
