// The button and panel pictures are drawn sliced: whatever size the renderer paints them
// at for a piece, their corners must come out the same and everything between the kept
// borders must be plain, or the stretched pieces would show seams.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "art/ArtPanels.h"

namespace {

float Distance(Color p, Color q) {
    return std::sqrt((p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) +
                     (p.b - q.b) * (p.b - q.b) + (p.a - q.a) * (p.a - q.a));
}

struct Sliced {
    const char* name;
    NineSlice slice;
    std::function<void(PixelCanvas&)> paint;
};

const Sliced kPictures[] = {
    {"button", ArtPanels::ButtonSlice(),
     [](PixelCanvas& c) { ArtPanels::PaintButton(c, Color::FromHex(0x3A86FF)); }},
    {"panel", ArtPanels::PanelSlice(), ArtPanels::PaintPanel},
};

PixelCanvas Paint(const Sliced& s, int width, int height) {
    PixelCanvas c(width, height);
    s.paint(c);
    return c;
}

// The largest colour step from the middle's first pixel, over the part of the canvas a
// sliced drawing takes its middle from (the borders' share of the picture's size).
float MiddleSpread(const PixelCanvas& c, const NineSlice& slice) {
    auto at = [](float border, float picture, int canvas) {
        return static_cast<int>(std::ceil(border / picture * canvas));
    };
    int x0 = at(slice.left, slice.pictureSize.x, c.width());
    int x1 = c.width() - at(slice.right, slice.pictureSize.x, c.width());
    int y0 = at(slice.top, slice.pictureSize.y, c.height());
    int y1 = c.height() - at(slice.bottom, slice.pictureSize.y, c.height());
    Color first = c.GetPixel(x0, y0);
    float spread = 0.0f;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            spread = std::max(spread, Distance(first, c.GetPixel(x, y)));
        }
    }
    return spread;
}

}  // namespace

TEST(ArtPanelsSlice, ThePicturesAreSlicedByName) {
    NineSlice slice;
    for (const char* name : {"panel", "button-blue", "button-green", "button-grey"}) {
        EXPECT_TRUE(ArtPanels::SliceOf(name, slice)) << name;
    }
    for (const char* name : {"panel-title", "button-round-blue", "button-", "icon-close", ""}) {
        EXPECT_FALSE(ArtPanels::SliceOf(name, slice)) << name;
    }
    ASSERT_TRUE(ArtPanels::SliceOf("button-red", slice));
    EXPECT_TRUE(slice.Valid());
}

TEST(ArtPanelsSlice, BetweenTheBordersThePicturesArePlain) {
    for (const Sliced& s : kPictures) {
        SCOPED_TRACE(s.name);
        int w = static_cast<int>(s.slice.pictureSize.x);
        int h = static_cast<int>(s.slice.pictureSize.y);
        EXPECT_LT(MiddleSpread(Paint(s, w, h), s.slice), 0.02f);
        // Painted longer for a stretched piece, the middle stays plain too.
        EXPECT_LT(MiddleSpread(Paint(s, w * 3, h * 2), s.slice), 0.02f);
    }
}

TEST(ArtPanelsSlice, CornersComeOutTheSameWhenOneSideIsStretched) {
    for (const Sliced& s : kPictures) {
        SCOPED_TRACE(s.name);
        int w = static_cast<int>(s.slice.pictureSize.x);
        int h = static_cast<int>(s.slice.pictureSize.y);
        PixelCanvas natural = Paint(s, w, h);
        // A piece stretched along one axis is painted longer along that axis only.
        for (auto [sw, sh] : {std::pair{w * 3, h}, std::pair{w, h * 2}}) {
            SCOPED_TRACE(testing::Message() << sw << "x" << sh);
            PixelCanvas stretched = Paint(s, sw, sh);
            float worst = 0.0f;
            int cw = static_cast<int>(s.slice.left), ch = static_cast<int>(s.slice.top);
            for (int y = 0; y < ch; ++y) {
                for (int x = 0; x < cw; ++x) {
                    worst =
                        std::max(worst, Distance(natural.GetPixel(x, y), stretched.GetPixel(x, y)));
                    // The bottom right corner, from its own edges.
                    worst = std::max(worst, Distance(natural.GetPixel(w - 1 - x, h - 1 - y),
                                                     stretched.GetPixel(sw - 1 - x, sh - 1 - y)));
                }
            }
            EXPECT_LT(worst, 0.02f);
        }
    }
}
