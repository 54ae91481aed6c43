// The window target, under the dummy video driver: presents every frame, keeps its last
// frame for screenshots, and maps the mouse through the letterbox.
#include <SDL_image.h>

#include <filesystem>

#include "RenderTestSupport.h"

namespace {

// Opens a real SDL window renderer in each test and checks both directions through the letterbox:
// a red square drawn at the canvas centre must come back from a saved PNG, and a mouse position in
// a square window must convert back to canvas units. A test skips itself when no window can be
// opened, so a machine without a video driver reports a skip and not a failure.
TEST(WindowRendererTest, DrawsIntoAPortraitWindowAndSavesItsLastFrame) {
    TextureLibrary pictures;
    SdlRenderer::WindowOptions options;
    options.height = 960;
    auto window = SdlRenderer::OpenWindow(pictures, nullptr, options);
    if (!window) {
        GTEST_SKIP() << "no video driver here";
    }
    EXPECT_TRUE(window->PresentsEveryFrame());
    EXPECT_EQ(window->OutputHeight(), 960);
    // Only the height was asked for; the width follows from the 1080 by 1920 canvas shape: 960 *
    // 1080 / 1920 = 540.
    EXPECT_EQ(window->OutputWidth(), 540);

    DrawList list;
    list.Add(ScreenRect({540, 960}, {200, 200}, Color(1, 0, 0)));
    window->Draw(list);
    auto dir = std::filesystem::temp_directory_path() /
               ("lapyard-window-" + std::to_string(SDL_GetPerformanceCounter()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "window.png").string();
    ASSERT_TRUE(window->SaveScreenshot(path));
    SdlSurfacePtr saved(IMG_Load(path.c_str()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->w, 540);
    EXPECT_EQ(PixelOf(saved.get(), 270, 480), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelOf(saved.get(), 10, 10), DefaultBackground());
    std::filesystem::remove_all(dir);
}

TEST(WindowRendererTest, MouseMapsThroughTheLetterbox) {
    TextureLibrary pictures;
    SdlRenderer::WindowOptions options;
    options.height = 960;
    auto window = SdlRenderer::OpenWindow(pictures, nullptr, options);
    if (!window) {
        GTEST_SKIP() << "no video driver here";
    }
    SDL_SetWindowSize(window->window(), 800, 800);
    window->Draw(DrawList{});
    if (window->OutputWidth() != 800) {
        GTEST_SKIP() << "the driver keeps the window size";
    }
    CanvasMapping m = window->Canvas();
    // At 800 high the canvas is 800 * 1080 / 1920 = 450 wide, which leaves bars of (800 - 450) / 2
    // = 175 on each side. The canvas therefore starts at originX, not at window x 0.
    Vec2 topLeft = window->WindowToReference({m.originX, 0});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 0.0f, 1e-3f);
    Vec2 middle = window->WindowToReference({400, 400});
    EXPECT_NEAR(middle.x, 540.0f, 0.5f);
    EXPECT_NEAR(middle.y, 960.0f, 0.5f);
    // The frame keeps the canvas's shape, whatever the window's.
    SdlSurfacePtr frame = window->ReadPixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->h, 800);
    EXPECT_NEAR(frame->w, 450, 1);
}

}  // namespace
