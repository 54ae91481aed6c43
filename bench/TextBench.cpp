// Cost of setting and drawing texts. A miss is paid once per new label text (a coin
// counter changes every lap); a hit is paid by every label every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/FontLibrary.h"
#include "platform/text/TextCache.h"
#include "platform/text/TextRasterizer.h"

namespace {

TextStyle LabelStyle(const char* font = "default") {
    TextStyle style;
    style.font = font;
    style.size = 36;
    return style;
}

void BM_TextRasterizeCoinLabel(benchmark::State& state) {
    FontLibrary fonts;
    TextRasterizer rasterizer(fonts);
    int counter = 0;
    for (auto _ : state) {
        const std::string text = std::to_string(100 + (++counter % 900)) + ".250 K";
        benchmark::DoNotOptimize(rasterizer.Rasterize(text, LabelStyle(), 300, 80));
    }
}
BENCHMARK(BM_TextRasterizeCoinLabel);

void BM_TextRasterizeArabicSentence(benchmark::State& state) {
    FontLibrary fonts;
    TextRasterizer rasterizer(fonts);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rasterizer.Rasterize(
            "ادمج سيارتين من المستوى 12 لتحصل على سيارة أسرع", LabelStyle("arabicfont"), 600, 160));
    }
}
BENCHMARK(BM_TextRasterizeArabicSentence);

void BM_TextBestFitParagraph(benchmark::State& state) {
    FontLibrary fonts;
    TextRasterizer rasterizer(fonts);
    TextStyle style = LabelStyle();
    style.bestFit = true;
    style.minSize = 10;
    style.maxSize = 48;
    const std::string text =
        "Watch a short video to double your offline earnings and speed up every car on the "
        "track for the next two minutes";
    for (auto _ : state) {
        benchmark::DoNotOptimize(rasterizer.Measure(text, style, 520, 140));
    }
}
BENCHMARK(BM_TextBestFitParagraph);

// One frame of an interface: thirty unchanged labels looked up in the cache.
void BM_TextCacheHitsPerFrame(benchmark::State& state) {
    FontLibrary fonts;
    TextRasterizer rasterizer(fonts);
    TextCache cache(rasterizer);
    std::string labels[30];
    for (int i = 0; i < 30; ++i) {
        labels[i] = "Label " + std::to_string(i);
        cache.Get(labels[i], LabelStyle(), 300, 80);
    }
    for (auto _ : state) {
        for (const std::string& label : labels) {
            benchmark::DoNotOptimize(cache.Get(label, LabelStyle(), 300, 80));
        }
    }
}
BENCHMARK(BM_TextCacheHitsPerFrame);

}  // namespace
