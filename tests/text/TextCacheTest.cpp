// Cached texts: one entry per distinct input, bounded by count and memory.
#include <functional>
#include <string>

#include "TextTestSupport.h"
#include "platform/text/TextCache.h"

namespace {

// Checks that the cache draws a text once per distinct input and stays within its limits. Get
// returns an entry and draws it when absent, Peek only looks, and KeyOf gives the key that the
// entry carries. The tests read the counters and compare entry pointers to tell a reused entry
// from a redrawn one. The rasterizer belongs to the fixture, so it outlives the caches that the
// tests build on it.
class TextCacheTest : public TextTest {
protected:
    TextRasterizer rasterizer{Fonts()};
};

TEST_F(TextCacheTest, SameInputReturnsTheSameEntryWithoutRedrawing) {
    TextCache cache(rasterizer);
    const TextStyle style = Style();
    const TextCache::EntryPtr first = cache.Get("1.250 K", style, 200, 60);
    const TextCache::EntryPtr second = cache.Get("1.250 K", style, 200, 60);
    // The same pointer, not just equal content, shows that the second call reused the first
    // drawing.
    EXPECT_EQ(first, second);
    EXPECT_EQ(cache.Misses(), 1u);
    EXPECT_EQ(cache.Hits(), 1u);
    EXPECT_EQ(first->key, TextCache::KeyOf("1.250 K", style, 200, 60));
    ASSERT_NE(first->raster.surface, nullptr);
}

TEST_F(TextCacheTest, ChangedTextIsANewEntryWithANewKey) {
    TextCache cache(rasterizer);
    const TextCache::EntryPtr before = cache.Get("1.250 K", Style(), 200, 60);
    const TextCache::EntryPtr after = cache.Get("1.251 K", Style(), 200, 60);
    EXPECT_NE(before, after);
    EXPECT_NE(before->key, after->key);
    EXPECT_EQ(after->text, "1.251 K");
    EXPECT_EQ(cache.Size(), 2u);
}

TEST(TextCacheKeyTest, EveryInputChangesTheKey) {
    const TextStyle base;
    const std::uint64_t key = TextCache::KeyOf("Shop", base, 200, 60);
    EXPECT_EQ(key, TextCache::KeyOf("Shop", base, 200, 60));
    // One change for each style field. Increments and negations differ from any default, but the
    // fixed values (font, alignments, spacing) only work while they differ from those of a plain
    // TextStyle; if a default becomes one of them, its check fails although the key is right.
    const std::vector<std::function<void(TextStyle&)>> changes = {
        [](TextStyle& s) { s.font = "arabicfont"; },   [](TextStyle& s) { s.size += 1; },
        [](TextStyle& s) { s.minSize += 1; },          [](TextStyle& s) { s.maxSize += 1; },
        [](TextStyle& s) { s.bestFit = !s.bestFit; },  [](TextStyle& s) { s.wrap = !s.wrap; },
        [](TextStyle& s) { s.hAlign = HAlign::Left; }, [](TextStyle& s) { s.vAlign = VAlign::Top; },
        [](TextStyle& s) { s.lineSpacing = 1.25f; },   [](TextStyle& s) { s.bold = !s.bold; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        TextStyle changed = base;
        changes[i](changed);
        EXPECT_NE(TextCache::KeyOf("Shop", changed, 200, 60), key) << "change " << i;
    }
    EXPECT_NE(TextCache::KeyOf("Shop", base, 201, 60), key);
    EXPECT_NE(TextCache::KeyOf("Shop", base, 200, 61), key);
    // A trailing space makes a different text, so the input is not trimmed before it is hashed.
    EXPECT_NE(TextCache::KeyOf("Shop ", base, 200, 60), key);
    // Unbounded sides are all the same box.
    EXPECT_EQ(TextCache::KeyOf("Shop", base, -1, 0), TextCache::KeyOf("Shop", base, 0, -5));
}

TEST_F(TextCacheTest, LeastRecentlyUsedEntryIsEvictedButStaysValidForItsHolder) {
    // Room for two entries. After A, B, A the older one is B, so C pushes B out; an eviction by
    // age of creation would have dropped A instead.
    TextCache cache(rasterizer, 2);
    const TextStyle style = Style();
    cache.Get("A", style, 100, 40);
    const TextCache::EntryPtr b = cache.Get("B", style, 100, 40);
    cache.Get("A", style, 100, 40);  // A is now the most recent
    cache.Get("C", style, 100, 40);

    EXPECT_EQ(cache.Size(), 2u);
    // Peek is used here because Get would draw a missing text again, and that would evict another
    // entry in the middle of the checks.
    EXPECT_NE(cache.Peek("A", style, 100, 40), nullptr);
    EXPECT_EQ(cache.Peek("B", style, 100, 40), nullptr);
    EXPECT_NE(cache.Peek("C", style, 100, 40), nullptr);
    ASSERT_NE(b->raster.surface, nullptr);
    EXPECT_GT(InkPixels(b->raster.surface.get()), 0);
}

TEST_F(TextCacheTest, MemoryBudgetKeepsOnlyWhatFits) {
    // 200 * 100 pixels at 4 bytes each is 80000 bytes. The surface covers the whole box, so short
    // and long words cost the same, and a budget of 160000 holds two of the four texts.
    const size_t oneBox = 200 * 100 * 4;
    TextCache cache(rasterizer, 100, oneBox * 2);
    for (const char* text : {"one", "two", "three", "four"}) {
        cache.Get(text, Style(), 200, 100);
        EXPECT_LE(cache.Bytes(), oneBox * 2);
    }
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_NE(cache.Peek("four", Style(), 200, 100), nullptr);

    // A single entry above the budget is still served.
    TextCache tiny(rasterizer, 100, 16);
    const TextCache::EntryPtr big = tiny.Get("big", Style(), 200, 100);
    ASSERT_NE(big->raster.surface, nullptr);
    // The entry is far above the 16-byte budget, yet it stays: evicting until the budget is met
    // must not remove the newest one.
    EXPECT_EQ(tiny.Size(), 1u);
}

TEST_F(TextCacheTest, ClearDropsEverything) {
    TextCache cache(rasterizer);
    cache.Get("x", Style(), 50, 50);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    // The byte count has to return to zero with the entries, or the budget would stay partly used
    // by texts that are gone.
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_EQ(cache.Peek("x", Style(), 50, 50), nullptr);
}

}  // namespace
