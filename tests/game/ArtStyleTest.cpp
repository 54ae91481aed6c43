/*
 * Runs the ArtStyle drawing helpers on small in-memory canvases and checks the result at chosen
 * pixels. Each test paints simple shapes, applies one helper in place, then reads points inside
 * the shape, near its edge or well away from it. The canvases are local to each test, so no state
 * passes between tests and their order does not matter. Expected values come from blending
 * arithmetic or from the geometry of the shapes, which means that moving a shape also means moving
 * its sample points.
 */
#include <gtest/gtest.h>

#include "ArtTestSupport.h"
#include "art/ArtStyle.h"

namespace {

// Compares the stored channels without premultiplying, so red, green and blue must match even
// where alpha is low.
void ExpectColor(Color actual, Color expected, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

float TotalAlpha(const PixelCanvas& c) {
    float sum = 0.0f;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            sum += c.GetPixel(x, y).a;
        }
    }
    return sum;
}

}  // namespace

TEST(ArtStyleTest, HueSaturationValueGivesTheColourWheel) {
    struct Case {
        float hue;
        float saturation;
        float value;
        Color expected;
    };
    // Hues outside 0 to 360 wrap: 480 - 360 = 120 is green and -120 + 360 = 240 is blue. With
    // saturation 0 the hue drops out and only the value is left, as grey.
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0}},
        {120, 1, 1, {0, 1, 0}},
        {240, 1, 1, {0, 0, 1}},
        {60, 1, 1, {1, 1, 0}},
        {480, 1, 1, {0, 1, 0}},
        {-120, 1, 1, {0, 0, 1}},
        {200, 0, 0.5f, {0.5f, 0.5f, 0.5f}},
        {300, 1, 0.5f, {0.5f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hue);
        ExpectColor(ArtStyle::Hsv(c.hue, c.saturation, c.value), c.expected);
    }
}

TEST(ArtStyleTest, StampBlendsOverAndClipsAtTheEdges) {
    PixelCanvas target(4, 4);
    target.Fill(Color{0, 0, 1, 1});
    PixelCanvas picture(4, 4);
    picture.Fill(Color{1, 0, 0, 0.5f});
    // Shifted by -2, the 4 by 4 picture covers only target pixels 0 and 1 on each axis. There
    // half-opaque red over blue gives 0.5 red + 0.5 blue, with alpha 0.5 + 1 * 0.5 = 1.
    ArtStyle::Stamp(target, picture, {-2, -2});
    ExpectColor(target.GetPixel(0, 0), {0.5f, 0, 0.5f, 1});
    ExpectColor(target.GetPixel(1, 1), {0.5f, 0, 0.5f, 1});
    ExpectColor(target.GetPixel(2, 2), {0, 0, 1, 1});
    ExpectColor(target.GetPixel(3, 0), {0, 0, 1, 1});

    // Over a transparent target the picture keeps its own colour and alpha.
    PixelCanvas empty(2, 2);
    ArtStyle::Stamp(empty, picture, {0, 0});
    ExpectColor(empty.GetPixel(1, 1), {1, 0, 0, 0.5f});
    // Far outside nothing is touched.
    ArtStyle::Stamp(target, picture, {100, -100});
    ExpectColor(target.GetPixel(3, 3), {0, 0, 1, 1});
}

TEST(ArtStyleTest, KeepInsideCutsDecalsToTheirBody) {
    PixelCanvas decal(10, 1);
    decal.Fill(Color{1, 1, 0, 1});
    PixelCanvas body(10, 1);
    body.FillRect({0, 0, 4, 1}, Color::White());
    body.SetPixel(4, 0, Color{1, 1, 1, 0.5f});
    ArtStyle::KeepInside(decal, body);
    EXPECT_FLOAT_EQ(decal.GetPixel(2, 0).a, 1.0f);
    // The decal's alpha is scaled by the body's, 1 * 0.5, and not cut off at a threshold, so soft
    // body edges stay soft.
    EXPECT_FLOAT_EQ(decal.GetPixel(4, 0).a, 0.5f);
    EXPECT_FLOAT_EQ(decal.GetPixel(7, 0).a, 0.0f);
}

TEST(ArtStyleTest, DropShadowFallsBehindAndToTheOffset) {
    PixelCanvas c(40, 40);
    c.FillRect({10, 10, 10, 10}, Color{1, 0, 0, 1});
    PixelCanvas shape = c;
    ArtStyle::DropShadow(c, shape, {6, 6}, 0.5f, 0);
    ExpectColor(c.GetPixel(15, 15), {1, 0, 0, 1});   // the shape stays on top
    // The square covers 10 to 19 and its shadow, moved by 6, covers 16 to 25, so 23 lies in the
    // shadow alone.
    EXPECT_NEAR(c.GetPixel(23, 23).a, 0.5f, 0.02f);  // shadow where only the shadow is
    EXPECT_LT(c.GetPixel(23, 23).r, 0.3f);
    EXPECT_EQ(c.GetPixel(7, 7).a, 0.0f);  // nothing on the other side
}

TEST(ArtStyleTest, BlurSoftensWithoutLosingCoverage) {
    PixelCanvas c(40, 40);
    c.FillRect({15, 15, 10, 10}, Color::White());
    float before = TotalAlpha(c);
    // The square keeps 15 pixels of margin on every side, so a blur this small cannot push alpha
    // off the canvas and lower the total.
    ArtStyle::BlurAlpha(c, 3);
    EXPECT_NEAR(TotalAlpha(c), before, before * 0.01f);
    EXPECT_GT(c.GetPixel(13, 20).a, 0.0f);  // spread past the old edge
    EXPECT_LT(c.GetPixel(15, 15).a, 1.0f);  // corners soften
    EXPECT_FLOAT_EQ(c.GetPixel(20, 20).a, 1.0f);
}

TEST(ArtStyleTest, InkOutlineRingsTheShapeInInk) {
    PixelCanvas c(64, 64);
    c.FillCircle({32, 32}, 16, Color::White());
    ArtStyle::InkOutline(c);
    float ink = ArtStyle::InkWidth(c);
    ExpectColor(c.GetPixel(32, 32), Color::White());
    // Samples just past the radius, half a line width out. For a width under 2 the cast gives 0
    // and the pixel is x = 48.
    Color ring = c.GetPixel(32 + 16 + static_cast<int>(ink * 0.5f), 32);
    EXPECT_GT(ring.a, 0.9f);
    ExpectColor({ring.r, ring.g, ring.b, 1}, ArtStyle::Ink(), 0.05f);
    EXPECT_EQ(c.GetPixel(2, 2).a, 0.0f);
}

TEST(ArtStyleTest, InkWidthFollowsThePictureWithinLimits) {
    PixelCanvas tiny(16, 16);
    PixelCanvas icon(128, 128);
    PixelCanvas panel(720, 960);
    // In proportion, 16 * 0.022 would be about 0.35, so the lower limit of 1.2 applies.
    EXPECT_FLOAT_EQ(ArtStyle::InkWidth(tiny), 1.2f);
    EXPECT_NEAR(ArtStyle::InkWidth(icon), 128 * 0.022f, 0.001f);
    EXPECT_FLOAT_EQ(ArtStyle::InkWidth(panel), 5.0f);  // big pictures don't get heavy lines
}
