// How the renderer draws sprites and particles onto the reference canvas: fills, order,
// clipping, rotation, mirroring, repeating pictures, blending and the letterbox.
#include <vector>

#include "RenderTestSupport.h"
#include "base/Log.h"

namespace {

// Draws short lists off screen and compares single pixels with the colour expected there. Most
// tests make a fresh OffscreenFixture, place pure red or blue items around the canvas centre (540,
// 960), draw and probe points some way inside or outside the shape, so that exact colours can be
// compared without depending on how its edges come out. Positions and sizes are in reference
// pixels with y down, except for world items, which the default camera shows at 100 reference
// pixels per unit.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
// Taken from a default CameraDraw, so the expectations follow that default instead of repeating
// its numbers.
const Rgb kBackgroundRgb = DefaultBackground();

// A picture whose left half is red and right half blue, to see which way it faces.
void RegisterHalves(TextureLibrary& pictures) {
    // The split is worked out from the canvas's own width, so red and blue meet in the middle
    // whatever size the canvas has.
    pictures.Register(
        "halves",
        [](PixelCanvas& c) {
            c.FillRect({0, 0, c.width() * 0.5f, static_cast<float>(c.height())}, Color(1, 0, 0));
            c.FillRect({c.width() * 0.5f, 0, c.width() * 0.5f, static_cast<float>(c.height())},
                       Color(0, 0, 1));
        },
        64, 64);
}

struct Sample {
    Vec2 offset;  // reference pixels from the sprite's centre (y down)
    bool coloured;
};

struct FillCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and made of letters
    // and digits only.
    const char* name;
    FillMethod fill;
    float amount;
    int origin;
    bool clockwise;
    std::vector<Sample> samples;
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, ShowsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    OffscreenFixture fx;
    // The square spans 340 to 740 across and 760 to 1160 down. Sample offsets stay below 200, so a
    // sample that shows the background was left out by the fill and not by the sprite's edge.
    SpriteDraw s = ScreenRect({540, 960}, {400, 400}, Color(1, 0, 0));
    s.fill = c.fill;
    s.fillAmount = c.amount;
    s.fillOrigin = c.origin;
    s.fillClockwise = c.clockwise;
    DrawList list;
    list.Add(s);
    fx.Draw(list);
    for (const Sample& sample : c.samples) {
        Rgb got = fx.AtReference(540 + sample.offset.x, 960 + sample.offset.y);
        EXPECT_EQ(got, sample.coloured ? kRed : kBackgroundRgb)
            << "at offset (" << sample.offset.x << ", " << sample.offset.y << ")";
    }
}

const Vec2 kTopLeft{-100, -100}, kTopRight{100, -100}, kBottomLeft{-100, 100},
    kBottomRight{100, 100};

// For the straight fills origin 0 starts at the left or bottom and origin 1 at the right or top. A
// quarter from the right colours 0.25 * 400 = 100 pixels, offsets 100 to 200, so 150 is red and 50
// is not. For the radial fill origin 0 starts at the top and origin 1 at the right: half a turn
// clockwise from the right sweeps both bottom corners. The corner samples lie on the diagonals, 45
// degrees from the nearest quarter boundary, so each one stands for its whole quadrant.
INSTANTIATE_TEST_SUITE_P(
    Sprites, FillTest,
    ::testing::Values(
        FillCase{"HorizontalHalfFromLeft",
                 FillMethod::Horizontal,
                 0.5f,
                 0,
                 true,
                 {{{-100, 0}, true}, {{100, 0}, false}}},
        FillCase{"HorizontalQuarterFromRight",
                 FillMethod::Horizontal,
                 0.25f,
                 1,
                 true,
                 {{{150, 0}, true}, {{50, 0}, false}, {{-100, 0}, false}}},
        FillCase{"VerticalHalfFromBottom",
                 FillMethod::Vertical,
                 0.5f,
                 0,
                 true,
                 {{{0, 100}, true}, {{0, -100}, false}}},
        FillCase{"VerticalQuarterFromTop",
                 FillMethod::Vertical,
                 0.25f,
                 1,
                 true,
                 {{{0, -150}, true}, {{0, -50}, false}, {{0, 100}, false}}},
        FillCase{"RadialQuarterClockwise",
                 FillMethod::Radial360,
                 0.25f,
                 0,
                 true,
                 {{kTopRight, true}, {kTopLeft, false}, {kBottomRight, false}}},
        FillCase{"RadialQuarterCounterClockwise",
                 FillMethod::Radial360,
                 0.25f,
                 0,
                 false,
                 {{kTopLeft, true}, {kTopRight, false}, {kBottomLeft, false}}},
        FillCase{"RadialThreeQuarters",
                 FillMethod::Radial360,
                 0.75f,
                 0,
                 true,
                 {{kTopRight, true}, {kBottomRight, true}, {kBottomLeft, true}, {kTopLeft, false}}},
        FillCase{
            "RadialHalfFromRight",
            FillMethod::Radial360,
            0.5f,
            1,
            true,
            {{kBottomLeft, true}, {kBottomRight, true}, {kTopLeft, false}, {kTopRight, false}}},
        FillCase{"RadialFull",
                 FillMethod::Radial360,
                 1.0f,
                 0,
                 true,
                 {{kTopLeft, true}, {kBottomRight, true}, {{190, 190}, true}}},
        FillCase{"NothingLeft",
                 FillMethod::Horizontal,
                 0.0f,
                 0,
                 true,
                 {{{0, 0}, false}, {{-190, 0}, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two overlapping squares: which one ends on top.
TEST(DrawOrderTest, SortingOrderFirstThenSubmissionAcrossKinds) {
    struct Case {
        const char* name;
        std::function<void(DrawList&)> fill;
        Rgb expected;
    };
    // All the items cover the canvas centre, so the one pixel read there tells which of them was
    // drawn last.
    auto red = [] { return ScreenRect({540, 960}, {200, 200}, Color(1, 0, 0)); };
    auto blue = [] { return ScreenRect({540, 960}, {200, 200}, Color(0, 0, 1)); };
    auto blueDots = [] {
        ParticleBatchDraw b;
        b.texture = "";
        b.space = DrawSpace::Screen;
        b.particles.push_back({Vec3(540, 960), 200, Color(0, 0, 1)});
        return b;
    };
    const Case cases[] = {
        {"later wins",
         [&](DrawList& l) {
             l.Add(red());
             l.Add(blue());
         },
         kBlue},
        {"higher order wins",
         [&](DrawList& l) {
             SpriteDraw r = red();
             r.sortingOrder = 1;
             l.Add(r);
             l.Add(blue());
         },
         kRed},
        {"particles added later cover a sprite",
         [&](DrawList& l) {
             l.Add(red());
             l.Add(blueDots());
         },
         kBlue},
        {"a sprite added later covers particles",
         [&](DrawList& l) {
             l.Add(blueDots());
             l.Add(red());
         },
         kRed},
        {"pushed items come after added ones",
         [&](DrawList& l) {
             // The blue square goes straight into the vector without Add, and before red is added,
             // yet it must end on top. The order of calls alone therefore does not decide between
             // the two ways in.
             l.sprites.push_back(blue());
             l.Add(red());
         },
         kBlue},
        {"screen over world whatever the order",
         [&](DrawList& l) {
             SpriteDraw r = red();
             // Red has the far lower order, -100 against 100, so its win shows that the space is
             // compared before sortingOrder. The world square is 4 units or 400 reference pixels
             // wide and lies under the whole red one.
             r.sortingOrder = -100;
             l.Add(r);
             SpriteDraw w = blue();
             w.space = DrawSpace::World;
             w.position = {0, 0, 0};
             w.size = {4, 4};
             w.sortingOrder = 100;
             l.Add(w);
         },
         kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenFixture fx;
        DrawList list;
        c.fill(list);
        fx.Draw(list);
        EXPECT_EQ(fx.AtReference(540, 960), c.expected);
    }
}

TEST(SpriteTest, ClipRectCutsScreenItems) {
    OffscreenFixture fx;
    SpriteDraw s = ScreenRect({540, 960}, {400, 400}, Color(1, 0, 0));
    s.clip = true;
    // Left, top, width and height: the visible part spans 440 to 640 across and 860 to 1060 down.
    // The probes at x = 690 and y = 810 are inside the sprite but outside this rectangle, so only
    // the clipping can turn them into background.
    s.clipRect = {440, 860, 200, 200};
    DrawList list;
    list.Add(s);
    SpriteDraw hidden = ScreenRect({100, 100}, {50, 50}, Color(0, 0, 1));
    hidden.clip = true;
    hidden.clipRect = {500, 500, 10, 10};  // nowhere near it
    list.Add(hidden);
    fx.Draw(list);
    EXPECT_EQ(fx.AtReference(540, 960), kRed);
    EXPECT_EQ(fx.AtReference(540 + 150, 960), kBackgroundRgb);
    EXPECT_EQ(fx.AtReference(540, 960 - 150), kBackgroundRgb);
    EXPECT_EQ(fx.AtReference(100, 100), kBackgroundRgb);
}

TEST(SpriteTest, RotationTurnsCounterClockwiseInBothSpaces) {
    struct Case {
        DrawSpace space;
        float degrees;
        Vec2 reached;  // reference pixels from the pivot
    };
    const Case cases[] = {
        {DrawSpace::Screen, 0, {300, 0}},   {DrawSpace::Screen, 90, {0, -300}},
        {DrawSpace::Screen, -90, {0, 300}}, {DrawSpace::Screen, 180, {-300, 0}},
        {DrawSpace::World, 90, {0, -300}},  {DrawSpace::World, 45, {212, -212}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "space " << static_cast<int>(c.space) << ", " << c.degrees << " degrees");
        OffscreenFixture fx;
        SpriteDraw s = ScreenRect({540, 960}, {400, 60}, Color(1, 0, 0));
        // The pivot is the middle of the left edge, so the bar starts at the canvas centre and
        // reaches 400 pixels in one direction only. A point 300 pixels along it must be red and
        // the opposite point background, which tells a turn from its reverse. With y down, 90
        // degrees counter-clockwise takes (300, 0) to (0, -300), and 45 degrees gives 300 * 0.707
        // = 212 on both axes.
        s.pivot = {0.0f, 0.5f};
        s.rotationDegrees = c.degrees;
        if (c.space == DrawSpace::World) {
            // The default orthographic camera shows 100 reference pixels per unit.
            s.space = DrawSpace::World;
            // The world origin falls on the canvas centre, and 4.0 x 0.6 units come to the same
            // 400 x 60 pixels as the screen bar, so the same probes serve both spaces.
            s.position = {0, 0, 0};
            s.size = {4.0f, 0.6f};
        }
        DrawList list;
        list.Add(s);
        fx.Draw(list);
        EXPECT_EQ(fx.AtReference(540 + c.reached.x, 960 + c.reached.y), kRed);
        EXPECT_EQ(fx.AtReference(540 - c.reached.x, 960 - c.reached.y), kBackgroundRgb);
    }
}

TEST(SpriteTest, FlipMirrorsThePictureAlsoWhenTurned) {
    for (float degrees : {0.0f, 180.0f}) {
        for (bool flip : {false, true}) {
            SCOPED_TRACE(::testing::Message() << degrees << " degrees, flip " << flip);
            OffscreenFixture fx;
            RegisterHalves(fx.pictures);
            SpriteDraw s = ScreenRect({540, 960}, {400, 200}, Color::White(), "halves");
            s.flipX = flip;
            s.rotationDegrees = degrees;
            DrawList list;
            list.Add(s);
            fx.Draw(list);
            // A half turn and a flip each swap the sides, and together they cancel out. Unturned
            // and unflipped gives false == false, red on the left; turned but not flipped gives
            // false == true, blue on the left.
            bool redOnLeft = flip == (degrees != 0.0f);
            EXPECT_EQ(fx.AtReference(540 - 100, 960), redOnLeft ? kRed : kBlue);
            EXPECT_EQ(fx.AtReference(540 + 100, 960), redOnLeft ? kBlue : kRed);
        }
    }
}

TEST(SpriteTest, TextureCoordinatesBeyondOneRepeatThePicture) {
    OffscreenFixture fx;
    RegisterHalves(fx.pictures);
    SpriteDraw s = ScreenRect({540, 960}, {400, 200}, Color::White(), "halves");
    s.uv = {0.5f, 0, 1, 1};  // half a picture to the right: blue, then the next red
    DrawList list;
    list.Add(s);
    fx.Draw(list);
    // The coordinates run from 0.5 to 1.5 across 400 pixels. This probe is a quarter of the way,
    // at 0.75, in the blue half; the next one is at 1.25, which wraps to 0.25 in the red half.
    EXPECT_EQ(fx.AtReference(540 - 100, 960), kBlue);
    EXPECT_EQ(fx.AtReference(540 + 100, 960), kRed);
    EXPECT_EQ(fx.AtReference(540 + 250, 960), kBackgroundRgb);
}

TEST(SpriteTest, TranslucentTintBlendsWithWhatIsBehind) {
    OffscreenFixture fx;
    DrawList list;
    // The three squares are 200 high with centres 200 apart, so they touch without overlapping and
    // each blends once with the background. They differ only in texture, and all must give the
    // same mix.
    list.Add(ScreenRect({540, 960}, {200, 200}, Color(1, 0, 0, 0.5f)));
    list.Add(ScreenRect({540, 760}, {200, 200}, Color(1, 0, 0, 0.5f), ""));
    list.Add(ScreenRect({540, 560}, {200, 200}, Color(1, 0, 0, 0.5f), "circle"));
    fx.Draw(list);
    // Half red plus half background in each channel. The integer division and the 8-bit rounding
    // of alpha 0.5 can each be off by one, hence the tolerance of 3 below.
    Rgb expected{(255 + kBackgroundRgb.r) / 2, kBackgroundRgb.g / 2, kBackgroundRgb.b / 2};
    EXPECT_TRUE(fx.AtReference(540, 960).Near(expected, 3)) << fx.AtReference(540, 960);
    EXPECT_TRUE(fx.AtReference(540, 760).Near(expected, 3)) << fx.AtReference(540, 760);
    EXPECT_TRUE(fx.AtReference(540, 560).Near(expected, 3)) << fx.AtReference(540, 560);
}

TEST(SpriteTest, MissingPictureDrawsThePlaceholderAndLogsOnce) {
    OffscreenFixture fx;
    int lines = 0;
    Log::SetCapture([&](LogLevel, std::string_view line) {
        lines += line.find("no-such-picture") != std::string_view::npos ? 1 : 0;
    });
    DrawList list;
    list.Add(ScreenRect({540, 960}, {400, 400}, Color::White(), "no-such-picture"));
    list.Add(ScreenRect({200, 200}, {100, 100}, Color::White(), "no-such-picture"));
    // Two sprites over five frames show the missing picture ten times and at two sizes, yet a
    // single line may be logged.
    for (int frame = 0; frame < 5; ++frame) {
        fx.Draw(list);
    }
    // The capture refers to the local counter, so it must be replaced before the test returns.
    Log::SetCapture({});
    EXPECT_EQ(lines, 1);
    Rgb c = fx.AtReference(540 - 190, 960 - 190);
    EXPECT_EQ(c, (Rgb{255, 0, 255}));
}

TEST(CanvasTest, LetterboxKeepsThePortraitCanvasCentred) {
    OffscreenFixture fx(800, 800);
    DrawList list;
    SpriteDraw corner = ScreenRect({0, 0}, {100, 100}, Color(1, 0, 0));
    corner.pivot = {0, 0};  // top left on screen
    list.Add(corner);
    fx.Draw(list);
    CanvasMapping m = fx.renderer->Canvas();
    // The height limits the scale: 800 / 1920 = 0.4167. The canvas is then 1080 * 0.4167 = 450
    // pixels wide and starts at (800 - 450) / 2 = 175, which leaves black bars left of 175 and
    // right of 625. The last two probes, at 180 and 170, stand on either side of the left border.
    EXPECT_NEAR(m.scale, 800.0f / 1920.0f, 1e-6f);
    EXPECT_NEAR(m.originX, (800.0f - 1080.0f * m.scale) / 2, 1e-3f);
    EXPECT_EQ(m.originY, 0.0f);
    EXPECT_EQ(fx.At(10, 400), (Rgb{0, 0, 0}));
    EXPECT_EQ(fx.At(790, 400), (Rgb{0, 0, 0}));
    EXPECT_EQ(fx.At(400, 400), kBackgroundRgb);
    EXPECT_EQ(fx.At(static_cast<int>(m.originX) + 5, 5), kRed);
    EXPECT_EQ(fx.At(static_cast<int>(m.originX) - 5, 5), (Rgb{0, 0, 0}));
}

TEST(CanvasTest, OffscreenRefusesImpossibleSizes) {
    TextureLibrary pictures;
    // A refusal is a null renderer, here for a zero width, a negative height and a width of
    // 100000.
    EXPECT_EQ(SdlRenderer::CreateOffscreen(pictures, nullptr, 0, 100), nullptr);
    EXPECT_EQ(SdlRenderer::CreateOffscreen(pictures, nullptr, 100, -5), nullptr);
    EXPECT_EQ(SdlRenderer::CreateOffscreen(pictures, nullptr, 100000, 100), nullptr);
}

}  // namespace

namespace {

TEST(RibbonTest, BandRunsThroughItsPointsAndNarrowsWithThem) {
    OffscreenFixture fx;
    RibbonDraw ribbon;
    ribbon.space = DrawSpace::Screen;
    // Each point carries the full width of the band there, and the width shrinks evenly between
    // points. At x = 250 it is 100 - 50 * 50 / 340 = 93, so 40 below the middle line is still
    // inside; at x = 800 it is about 12, so the same offset is outside. At x = 150, before the
    // first point, there is no band.
    ribbon.points = {{Vec3(200, 960), 100, Color(1, 0, 0)},
                     {Vec3(540, 960), 50, Color(1, 0, 0)},
                     {Vec3(880, 960), 0, Color(1, 0, 0)}};
    DrawList list;
    list.Add(ribbon);
    fx.Draw(list);
    EXPECT_EQ(fx.AtReference(540, 960), kRed);
    EXPECT_EQ(fx.AtReference(250, 960 + 40), kRed);
    EXPECT_EQ(fx.AtReference(800, 960 + 40), kBackgroundRgb);
    EXPECT_EQ(fx.AtReference(540, 960 + 60), kBackgroundRgb);
    EXPECT_EQ(fx.AtReference(150, 960), kBackgroundRgb);
}

TEST(SpriteTest, WorldItemsBehindThePerspectiveCameraAreNotDrawn) {
    OffscreenFixture fx;
    DrawList list;
    list.camera.orthographic = false;
    for (float z : {-20.0f, -10.0f, -9.9f}) {  // behind, at and inside the near plane
        // A sprite and a particle of the same size sit on the camera's axis at each depth. One of
        // the six drawn by mistake would colour the canvas centre, so a single probe at the end
        // covers them all.
        SpriteDraw s = ScreenRect({0, 0}, {2, 2}, Color(1, 0, 0));
        s.space = DrawSpace::World;
        s.position = {0, 0, z};
        list.Add(s);
        ParticleBatchDraw dots;
        dots.texture = "";
        dots.particles.push_back({Vec3(0, 0, z), 2, Color(1, 0, 0)});
        list.Add(dots);
    }
    fx.Draw(list);
    EXPECT_EQ(fx.AtReference(540, 960), kBackgroundRgb);
}

}  // namespace
