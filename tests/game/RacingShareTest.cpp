// The racing share panel's pictures: the clip keeps the last seconds quantised as they
// come and is written as a GIF that giflib reads back frame for frame; the still is a PNG
// that SDL_image opens; pictures stay inside their folder.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/DirectoryPictureFolder.h"
#include "platform/UnavailableShareService.h"
#include "platform/gif/GifClip.h"
#include "platform/gif/StillPicture.h"
#include "racing/ShareUIController.h"

namespace {

namespace fs = std::filesystem;

// Exercises picture sharing from pixels to files and back. Tests on the fixture each get a new
// temporary directory, removed afterwards. Clip tests feed synthetic frames into a GifClip, write
// it and read the file again through giflib, so the check does not rest on the writer's own view
// of its output; the still goes the same way through SDL_image. The folder test turns file names
// into paths or refusals. The last two suites need no files: one drives the share service that
// refuses every request, the other fills in the message template.
class ShareFiles : public ::testing::Test {
protected:
    ShareFiles() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string rather than a literal.
        std::string pattern = (fs::temp_directory_path() / "lapyard-share-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~ShareFiles() override {
        // The error_code overload reports a failed removal through ec, so that failure does not
        // throw out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A frame of one colour with a white bar at row `bar` (so frames differ).
    static std::vector<std::uint32_t> Frame(int w, int h, std::uint32_t colour, int bar) {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, colour);
        for (int x = 0; x < w; ++x) {
            // The modulo keeps the bar inside the picture when a caller's frame counter runs past
            // the height.
            px[static_cast<std::size_t>(bar % h) * w + x] = 0xFFFFFFFFu;
        }
        return px;
    }
    fs::path dir;
};

TEST_F(ShareFiles, TheClipKeepsTheLastSecondsInAboutEightMegabytes) {
    // 320 * 1920 / 1080 is 568.9, so the height is rounded to the nearest row, not cut to 568.
    const int height = GifClip::AutoHeight(320, 1080, 1920);
    EXPECT_EQ(height, 569);
    // 15 frames a second for 3 seconds gives the capacity of 45; the 60 frames fed below overflow
    // it by 15.
    GifClip clip(320, height, 15, 3);
    EXPECT_EQ(clip.capacity(), 45);
    // Frames come in at the screen's size and are shrunk and quantised as they come.
    for (int i = 0; i < 60; ++i) {
        // The red channel carries the frame number times 4. The last frame gives 59 * 4 = 236,
        // which still fits the byte, so each kept frame can be told by its colour.
        auto px = Frame(648, 1152, 0xFF000000u | (static_cast<std::uint32_t>(i * 4) << 16), i * 10);
        clip.AddFrame(px.data(), 648, 1152, 648);
    }
    EXPECT_EQ(clip.frameCount(), 45);
    // At one byte a pixel, 320 * 569 * 45 is 8,193,600 bytes, about 7.8 MB. The bounds leave room
    // for palettes but would catch frames kept at four bytes a pixel.
    const double megabytes = static_cast<double>(clip.MemoryBytes()) / (1024.0 * 1024.0);
    EXPECT_GT(megabytes, 7.5);
    EXPECT_LT(megabytes, 9.5);

    // The oldest 15 frames made room: the first kept one is frame 15 (red 60).
    std::vector<std::uint32_t> first;
    ASSERT_TRUE(clip.FrameArgb(0, first));
    // The index lands on row 287, column 160. Frame 15 has its bar at source row 150 of 1152,
    // about row 74 after shrinking, so the sample is plain background. The tolerance of 4 absorbs
    // the loss from quantising.
    EXPECT_NEAR(static_cast<int>((first[first.size() / 2 + 3 * 320] >> 16) & 0xFF), 60, 4);
}

TEST_F(ShareFiles, TheGifOpensWithEveryFrameLoopingForEverForThreeSeconds) {
    GifClip clip(64, 96, 15, 3);
    for (int i = 0; i < 45; ++i) {
        auto px = Frame(64, 96, i % 2 ? 0xFF2040E0u : 0xFFE04020u, i);
        clip.AddFrame(px.data(), 64, 96, 64);
    }
    const std::string path = (dir / "clip.gif").string();
    std::string error;
    ASSERT_TRUE(clip.Write(path, 0, error)) << error;
    // The temporary name must be gone once the write has succeeded.
    EXPECT_FALSE(fs::exists(path + ".part"));

    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    ASSERT_NE(gif, nullptr) << GifErrorString(code);
    // Slurping reads the whole file; ImageCount, SavedImages and their extension blocks are filled
    // only by this step.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 64);
    EXPECT_EQ(gif->SHeight, 96);
    EXPECT_EQ(gif->ImageCount, 45);
    int centiseconds = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock timing{};
        // GIF delays are whole hundredths of a second, and 100 / 15 = 6.67 is not. A constant 6
        // would total 270 and a constant 7 would total 315, so delays have to vary, for example 30
        // sevens and 15 sixes, to reach exactly 300.
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &timing), GIF_OK);
        centiseconds += timing.DelayTime;
    }
    EXPECT_EQ(centiseconds, 300);
    // The looping block says "for ever".
    bool loops = false;
    // The loop count sits in the block after the one with the application name, hence the bound e
    // + 1.
    for (int e = 0; e + 1 < gif->SavedImages[0].ExtensionBlockCount; ++e) {
        const ExtensionBlock& b = gif->SavedImages[0].ExtensionBlocks[e];
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0") {
            const ExtensionBlock& n = gif->SavedImages[0].ExtensionBlocks[e + 1];
            // The three bytes are a sub-block id and a little-endian repeat count; a count of zero
            // means repeat without end.
            loops = n.ByteCount == 3 && n.Bytes[1] == 0 && n.Bytes[2] == 0;
        }
    }
    EXPECT_TRUE(loops);
    // The colours come back through the palette: a red frame first, a blue one next.
    auto colourAt = [&](int image, int x, int y) {
        const SavedImage& s = gif->SavedImages[image];
        // A frame's own colour table takes precedence; the screen's table applies only when the
        // frame has none.
        const ColorMapObject* map = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : gif->SColorMap;
        return map->Colors[s.RasterBits[y * 64 + x]];
    };
    // Row 50 is clear of the bars, which lie on rows 0 and 1 in these two frames. The strong
    // channel went in as 0xE0 = 224, so 200 allows some palette error.
    EXPECT_GT(colourAt(0, 10, 50).Red, 200);
    EXPECT_GT(colourAt(1, 10, 50).Blue, 200);
    DGifCloseFile(gif, &code);
}

TEST_F(ShareFiles, AnEmptyClipOrAnUnwritablePlaceWritesNothing) {
    GifClip clip(32, 32, 15, 1);
    std::string error;
    EXPECT_FALSE(clip.Write((dir / "none.gif").string(), 0, error));
    EXPECT_FALSE(error.empty());
    auto px = Frame(32, 32, 0xFF00FF00u, 0);
    clip.AddFrame(px.data(), 32, 32, 32);
    // The clip now holds a frame, so this refusal comes from the directory that does not exist,
    // not from emptiness.
    EXPECT_FALSE(clip.Write((dir / "missing" / "x.gif").string(), 0, error));
    EXPECT_FALSE(fs::exists(dir / "none.gif"));
}

TEST_F(ShareFiles, TheStillIsAPngThatOpens) {
    ASSERT_EQ(SDL_Init(0), 0);
    auto px = Frame(40, 30, 0xFF336699u, 5);
    StillPicture still(40, 30, px);
    const std::string path = (dir / "screenshot.png").string();
    std::string error;
    ASSERT_TRUE(still.SavePng(path, error)) << error;
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 40);
    EXPECT_EQ(back->h, 30);
    // The loader picks a pixel layout to suit the file; converting to ARGB8888 makes the 32-bit
    // reads below valid.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    const auto* pixels = static_cast<const std::uint32_t*>(argb->pixels);
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x336699u);
    // Pitch is in bytes and may include padding, so a quarter of it, not the width, is the step
    // from row to row.
    EXPECT_EQ(pixels[5 * (argb->pitch / 4)] & 0xFFFFFF, 0xFFFFFFu);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(back);
    // A picture of the wrong size is no picture.
    EXPECT_TRUE(StillPicture(40, 31, px).empty());
}

TEST_F(ShareFiles, PicturesStayInsideTheirFolder) {
    DirectoryPictureFolder folder((dir / "pictures").string());
    EXPECT_EQ(folder.PathFor("screenshot.png"), (dir / "pictures" / "screenshot.png").string());
    // The fixture made only the parent directory, so the picture folder was created on the way to
    // the path.
    EXPECT_TRUE(fs::is_directory(dir / "pictures"));
    // Names that are empty, relative, hold either kind of slash or a control character get an
    // empty path, which callers must treat as a refusal.
    for (const char* bad : {"", ".", "..", "../x.png", "a/b.png", "a\\b.png", "x\n.png"}) {
        EXPECT_EQ(folder.PathFor(bad), "") << bad;
    }
    EXPECT_EQ(DirectoryPictureFolder("").PathFor("screenshot.png"), "");
    EXPECT_EQ(DirectoryPictureFolder::BesideSave("/s/save.db"), "/s/pictures");
    EXPECT_EQ(DirectoryPictureFolder::BesideSave(""), "");
}

TEST(ShareService, WithoutASheetEveryRequestIsNotAvailable) {
    UnavailableShareService share;
    EXPECT_FALSE(share.CanShare());
    EXPECT_FALSE(share.CanUpload());
    EXPECT_EQ(share.ShareFile("/p.png", "m"), ShareResult::NotAvailable);
    EXPECT_EQ(share.ShareLink("https://x", "m"), ShareResult::NotAvailable);
    int calls = 0;
    // The call-back has to run exactly once and before the count is checked, so a caller waiting
    // for the result is not left hanging.
    share.Upload("/p.gif", {}, nullptr,
                 [&](ShareResult r, const std::string& url, const std::string&) {
                     ++calls;
                     EXPECT_EQ(r, ShareResult::NotAvailable);
                     EXPECT_TRUE(url.empty());
                 });
    EXPECT_EQ(calls, 1);
}

TEST(ShareMessage, TellsTheGoldCollectedAndTheAppName) {
    // The hashtag form drops the space from the name, while the plain form keeps it.
    EXPECT_EQ(
        ShareUIController::FillMessage(
            "Awesome! I've just collected [score] gold in [AppName]! [#AppName]", 7, "Lap Yard"),
        "Awesome! I've just collected 7 gold in Lap Yard! #LapYard");
    // Repeated placeholders are all filled, and a score of zero is written out as a digit.
    EXPECT_EQ(ShareUIController::FillMessage("[score] [score]", 0, "A"), "0 0");
}

}  // namespace
