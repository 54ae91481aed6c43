// The racing share recorder: clip frames come at the clip's rate whatever the game's frame
// length, are taken from the drawn frame and shrunk without losing thin lines, and reach
// the clip in order and complete however the quantising worker keeps up.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FoundationTestSupport.h"
#include "base/TextureLibrary.h"
#include "engine/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "platform/gif/FrameShrinker.h"
#include "platform/gif/GifClip.h"
#include "platform/gif/GifClipRecorder.h"
#include "platform/gif/IFrameGrabber.h"
#include "platform/gif/SdlFrameGrabber.h"
#include "platform/sdl/SdlRenderer.h"
#include "racing/ScreenshotSharer.h"

namespace {

std::uint32_t Grey(int level) {
    const auto v = static_cast<std::uint32_t>(level & 0xFF);
    return 0xFF000000u | (v << 16) | (v << 8) | v;
}

int RedOf(std::uint32_t p) {
    return static_cast<int>((p >> 16) & 0xFF);
}

// ---- Shrinking the drawn frame ---------------------------------------------------------

struct ShrinkCase {
    int sw, sh;
};

class FrameShrink : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(FrameShrink, KeepsAFlatColourAndEveryThinLine) {
    const auto [sw, sh] = GetParam();
    const int dw = 320;
    const int dh = GifClip::AutoHeight(dw, sw, sh);
    FrameShrinker shrinker;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * dh);

    // A flat colour comes out as itself, opaque, in every pixel (the frame may be XRGB).
    std::vector<std::uint32_t> flat(static_cast<std::size_t>(sw) * sh, 0x00336699u);
    shrinker.Shrink(flat.data(), sw, sh, sw, out.data(), dw, dh);
    for (std::uint32_t p : out) {
        ASSERT_EQ(p, 0xFF336699u);
    }

    // A white line one frame pixel wide shows in the clip wherever it lies: a filter that
    // skips frame columns makes thin lines and letters flicker from clip frame to frame.
    std::vector<std::uint32_t> frame(flat.size());
    int weakest = 255;
    for (int column = 0; column < sw; ++column) {
        std::fill(frame.begin(), frame.end(), 0xFF000000u);
        for (int y = 0; y < sh; ++y) {
            frame[static_cast<std::size_t>(y) * sw + column] = 0xFFFFFFFFu;
        }
        shrinker.Shrink(frame.data(), sw, sh, sw, out.data(), dw, dh);
        int brightest = 0;
        for (int x = 0; x < dw; ++x) {
            brightest = std::max(brightest, RedOf(out[static_cast<std::size_t>(dh / 2) * dw + x]));
        }
        weakest = std::min(weakest, brightest);
        if (brightest == 0) {
            ADD_FAILURE() << "the line at column " << column << " of " << sw << " vanished";
            break;
        }
    }
    EXPECT_GE(weakest, 255 / 16);
}

TEST_P(FrameShrink, AveragesTheBlockUnderAPixelAndReadsOnlyTheFrameThroughItsPitch) {
    const auto [sw, sh] = GetParam();
    const int pitch = sw + 7;
    // Stripes two pixels high of 0 and 200 average to 100; the padding past each row is
    // bright and must never be read.
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(pitch) * sh, 0xFFFFFFFFu);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            frame[static_cast<std::size_t>(y) * pitch + x] = Grey((y / 2) % 2 ? 200 : 0);
        }
    }
    const int dw = sw / 4;
    const int dh = sh / 4;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * dh);
    FrameShrinker shrinker;
    shrinker.Shrink(frame.data(), sw, sh, pitch, out.data(), dw, dh);
    for (std::uint32_t p : out) {
        ASSERT_NEAR(RedOf(p), 100, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowAndFullSize, FrameShrink,
                         ::testing::Values(ShrinkCase{648, 1152}, ShrinkCase{1080, 1920},
                                           ShrinkCase{320, 568}));

// ---- The quantising worker -------------------------------------------------------------

// Frame `i` of a recording: grey level 4·i with a white bar that moves down.
void PaintFrame(std::vector<std::uint32_t>& px, int w, int h, int i) {
    std::fill(px.begin(), px.end(), 0xFF000000u | (static_cast<std::uint32_t>(i * 4) << 16));
    for (int x = 0; x < w; ++x) {
        px[static_cast<std::size_t>((i * 3) % h) * w + x] = 0xFFFFFFFFu;
    }
}

TEST(ClipRecorder, TheWorkerMakesTheSameClipAsQuantisingInPlace) {
    const int w = 64, h = 114;
    GifClip inPlace(w, h, 15, 3);
    GifClip viaWorker(w, h, 15, 3);
    {
        GifClipRecorder recorder(2);
        recorder.Begin(viaWorker);
        // Frames come at the drawn size and are shrunk on the worker.
        const int fw = w * 2, fh = h * 2;
        std::vector<std::uint32_t> px(static_cast<std::size_t>(fw) * fh);
        for (int i = 0; i < 60; ++i) {
            PaintFrame(px, fw, fh, i);
            inPlace.AddFrame(px.data(), fw, fh, fw);
            GrabbedFrame* next = recorder.NextFrame();
            ASSERT_NE(next, nullptr);
            next->pixels = px;
            next->width = fw;
            next->height = fh;
            recorder.Submit();
        }
        recorder.Finish();
        EXPECT_EQ(recorder.submitted(), 60);
    }
    ASSERT_EQ(viaWorker.frameCount(), 45);
    std::vector<std::uint32_t> a, b;
    for (int i = 0; i < 45; ++i) {
        ASSERT_TRUE(inPlace.FrameArgb(i, a));
        ASSERT_TRUE(viaWorker.FrameArgb(i, b));
        ASSERT_EQ(a, b) << "frame " << i;
    }
    // The oldest kept frame is the 16th handed over.
    ASSERT_TRUE(viaWorker.FrameArgb(0, b));
    EXPECT_NEAR(RedOf(b[static_cast<std::size_t>(h / 2) * w + 1]), 60, 4);
}

TEST(ClipRecorder, FramesStillQueuedReachTheClipWhenTheRecorderGoes) {
    GifClip clip(32, 32, 15, 1);
    {
        GifClipRecorder recorder(3);
        EXPECT_EQ(recorder.NextFrame(), nullptr);  // no clip yet
        recorder.Begin(clip);
        for (int i = 0; i < 3; ++i) {
            GrabbedFrame* next = recorder.NextFrame();
            next->pixels.assign(32 * 32, Grey(i * 120));
            next->width = next->height = 32;
            recorder.Submit();
        }
        // A frame taken but not handed over is not added.
        recorder.NextFrame();
    }
    ASSERT_EQ(clip.frameCount(), 3);
    std::vector<std::uint32_t> px;
    ASSERT_TRUE(clip.FrameArgb(2, px));
    EXPECT_NEAR(RedOf(px[0]), 240, 8);
}

// ---- The recorder's timing -------------------------------------------------------------

class NoScreen : public IRenderer {
public:
    bool PresentsEveryFrame() const override { return false; }
    void Draw(const DrawList&) override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    int OutputWidth() const override { return 1080; }
    int OutputHeight() const override { return 1920; }
};

// Hands out drawn frames at the window's size, black with a white row at the number of
// grabs so far.
class CountingGrabber : public IFrameGrabber {
public:
    bool GrabDrawn(int, int, GrabbedFrame& frame) override {
        frame.width = 648;
        frame.height = 1152;
        frame.pixels.assign(648 * 1152, 0xFF000000u);
        ++grabs;
        std::fill_n(frame.pixels.begin() + 2 * grabs * 648, 2 * 648, 0xFFFFFFFFu);
        return true;
    }
    bool Grab(const DrawList&, int, int, std::vector<std::uint32_t>& pixels) override {
        ++drawnAgain;
        pixels.clear();
        return false;
    }
    void Release(int, int) override {}
    int grabs = 0;
    int drawnAgain = 0;
};

class RecorderTiming : public FoundationTest, public ::testing::WithParamInterface<double> {
protected:
    RecorderTiming() : render(*engine, screen, pictures) {
        ScreenshotSharer::SetDevices(&grabber, nullptr, nullptr);
        sharer = engine->CreateObject("ScreenshotSharer").AddComponent<ScreenshotSharer>();
        sharer->sharedImageFormat = ScreenshotSharer::SharedImageType::Animated;
        engine->Frame(1.0f / 60.0f);
    }
    ~RecorderTiming() override { ScreenshotSharer::SetDevices(nullptr, nullptr, nullptr); }
    // Runs the game for `seconds` in frames of `frame` seconds.
    void Run(double seconds, double frame) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) {
            engine->Frame(static_cast<float>(frame));
        }
    }
    NoScreen screen;
    TextureLibrary pictures;
    RenderSystem render;
    CountingGrabber grabber;
    ScreenshotSharer* sharer = nullptr;
};

TEST_P(RecorderTiming, ThreeSecondsMakeFortyFiveClipFramesAtAnyFrameLength) {
    const double frame = GetParam();
    sharer->OnGameStateChanged(GameState::Playing, GameState::Prepare);
    Run(3.0, frame);
    EXPECT_EQ(grabber.grabs, 45) << "frames of " << frame << " s";
    EXPECT_EQ(grabber.drawnAgain, 0);

    // The recorder stops 0.9 s after the run ends, holding the last 3 s: 45 frames, the
    // newest the last one grabbed.
    sharer->OnGameStateChanged(GameState::GameOver, GameState::Playing);
    Run(1.0, frame);
    const GifClip* clip = sharer->RecordedClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(sharer->IsRecording());
    EXPECT_EQ(clip->frameCount(), 45);
    EXPECT_EQ(clip->fps(), 15);
    // The newest frame shows the last grab's row (frame rows 2g, 2g + 1: clip row ~g).
    std::vector<std::uint32_t> last;
    ASSERT_TRUE(clip->FrameArgb(44, last));
    int row = -1;
    for (int y = 0; y < clip->height() && row < 0; ++y) {
        if (RedOf(last[static_cast<std::size_t>(y) * clip->width() + 5]) > 64) {
            row = y;
        }
    }
    EXPECT_NEAR(row, grabber.grabs, 1);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, RecorderTiming,
                         ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 1.0 / 50.0, 1.0 / 144.0));

// ---- Grabbing the drawn frame ----------------------------------------------------------

TEST(DrawnFrameGrab, TakesEachDrawnFrameOnceAndOtherwiseLeavesItToADrawnList) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    TextureLibrary pictures;
    auto drawn = SdlRenderer::CreateOffscreen(pictures, nullptr, 648, 1152);
    ASSERT_NE(drawn, nullptr);
    SdlFrameGrabber grabber(pictures, nullptr);
    GrabbedFrame frame;
    // Without a renderer to read from, there is no drawn frame.
    EXPECT_FALSE(grabber.GrabDrawn(320, 569, frame));

    grabber.TakeDrawnFramesFrom(drawn.get());
    EXPECT_FALSE(grabber.GrabDrawn(320, 569, frame));  // nothing drawn since
    DrawList list;
    list.camera.background = Color::FromHex(0x2060A0);
    drawn->Draw(list);
    // In software the drawn frame comes whole, for the clip to shrink off the game's
    // thread.
    ASSERT_TRUE(grabber.GrabDrawn(320, 569, frame));
    ASSERT_EQ(frame.width, 648);
    ASSERT_EQ(frame.height, 1152);
    ASSERT_EQ(frame.pixels.size(), 648u * 1152u);
    EXPECT_EQ(frame.pixels[1152 / 2 * 648 + 300] | 0xFF000000u, 0xFF2060A0u);
    // The same frame is not taken twice: the caller then draws the list itself.
    EXPECT_FALSE(grabber.GrabDrawn(320, 569, frame));
    std::vector<std::uint32_t> px;
    ASSERT_TRUE(grabber.Grab(list, 320, 569, px));
    ASSERT_EQ(px.size(), 320u * 569u);
    EXPECT_EQ(px[10], 0xFF2060A0u);

    grabber.TakeDrawnFramesFrom(nullptr);
    drawn->Draw(list);
    EXPECT_FALSE(grabber.GrabDrawn(320, 569, frame));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
