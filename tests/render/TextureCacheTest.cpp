// Textures built at the size they are drawn, without rebuilding every frame while a
// sprite is being scaled.
#include "RenderTestSupport.h"

namespace {

// Checks when the texture cache builds a picture at a new size and when it hands out the nearest
// size it has. Most tests play the frames by hand: BeginFrame opens one and Get asks for a picture
// in output pixels, so a size holds only by being asked for in frame after frame. The cache
// belongs to the renderer inside the fixture, and the last test reaches it through whole Draw
// calls.
class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest() : fx(64, 64) {}
    SdlTextureCache& cache() { return fx.renderer->pictures(); }
    OffscreenFixture fx;
};

TEST_F(TextureCacheTest, FirstSizeIsBuiltAtOnce) {
    cache().BeginFrame();
    PictureTexture t = cache().Get("circle", 50, 40);
    ASSERT_TRUE(t);
    EXPECT_EQ(t.width, 50);
    EXPECT_EQ(t.height, 40);
    EXPECT_FALSE(t.opaque);
    // A pixel of rounding is the same size.
    EXPECT_EQ(cache().Get("circle", 51, 39).texture, t.texture);
    EXPECT_EQ(cache().TextureCount(), 1u);
}

TEST_F(TextureCacheTest, ChangingSizesDrawTheNearestUntilOneHolds) {
    cache().BeginFrame();
    SDL_Texture* first = cache().Get("circle", 50, 50).texture;
    // A tween growing the sprite: a new size every frame.
    for (int frame = 0; frame < 30; ++frame) {
        cache().BeginFrame();
        // The sizes run from 52 to 110 and each is asked for in one frame only, so none holds long
        // enough to be built.
        PictureTexture t = cache().Get("circle", 52 + frame * 2, 52 + frame * 2);
        EXPECT_EQ(t.texture, first);
    }
    EXPECT_EQ(cache().TextureCount(), 1u);
    // The tween ends and the size stays: built once it has held.
    PictureTexture t;
    for (int frame = 0; frame < SdlTextureCache::SteadyFrames; ++frame) {
        cache().BeginFrame();
        t = cache().Get("circle", 120, 120);
    }
    EXPECT_EQ(t.width, 120);
    EXPECT_EQ(cache().TextureCount(), 2u);
}

TEST_F(TextureCacheTest, NearestPrefersShrinkingABiggerPicture) {
    cache().BeginFrame();
    cache().Get("circle", 40, 40);
    for (int frame = 0; frame < SdlTextureCache::SteadyFrames; ++frame) {
        cache().BeginFrame();
        cache().Get("circle", 100, 100);
    }
    cache().BeginFrame();
    // 70 is 30 away from both 40 and 100, and the bigger one wins. 200 exceeds both, so the
    // biggest has to be stretched.
    EXPECT_EQ(cache().Get("circle", 70, 70).width, 100);
    cache().BeginFrame();
    EXPECT_EQ(cache().Get("circle", 200, 200).width, 100);
}

TEST_F(TextureCacheTest, SizesInUseAreNeverEvicted) {
    // Three sizes more than the cache may keep, all asked for in every frame. The extra ones hold
    // long enough to be built, yet the count stays at the limit and each Get still returns a
    // texture.
    const int sizes = static_cast<int>(SdlTextureCache::MaxSizesPerPicture) + 3;
    for (int frame = 0; frame < 2 * SdlTextureCache::SteadyFrames; ++frame) {
        cache().BeginFrame();
        for (int i = 0; i < sizes; ++i) {
            EXPECT_TRUE(cache().Get("rounded-rect", 20 + 10 * i, 20));
        }
    }
    EXPECT_EQ(cache().TextureCount(), SdlTextureCache::MaxSizesPerPicture);
}

TEST_F(TextureCacheTest, MirroredAndSolidPicturesAreKnown) {
    cache().BeginFrame();
    PictureTexture plain = cache().Get("circle", 30, 30);
    PictureTexture mirrored = cache().Get("circle", 30, 30, true);
    EXPECT_NE(plain.texture, mirrored.texture);
    PictureTexture white = cache().Get("white", 10, 10);
    EXPECT_TRUE(white.opaque);
    EXPECT_TRUE(white.solid);
    EXPECT_EQ(white.solidColor, Color::White());
    EXPECT_FALSE(plain.solid);
}

TEST_F(TextureCacheTest, ReplacedPictureIsRebuiltNextFrame) {
    fx.pictures.Register(
        "flag", [](PixelCanvas& c) { c.Clear(Color(1, 0, 0)); }, 8, 8);
    DrawList list;
    // The sprite covers the whole canvas. On 64 x 64 that is 36 pixels wide from x = 14, so the
    // probe at (32, 32) is well inside.
    list.Add(ScreenRect({540, 960}, {1080, 1920}, Color::White(), "flag"));
    fx.Draw(list);
    EXPECT_EQ(fx.At(32, 32), (Rgb{255, 0, 0}));
    fx.pictures.Register(
        "flag", [](PixelCanvas& c) { c.Clear(Color(0, 0, 1)); }, 8, 8);
    fx.Draw(list);
    EXPECT_EQ(fx.At(32, 32), (Rgb{0, 0, 255}));
}

}  // namespace
