/*
 * Checks that PictureSheet lays named pictures out as a grid of square tiles and saves the result
 * as a PNG. Sheets are built from a fully registered library and written to a temporary directory
 * that the fixture creates and removes around each test. The last test also serves as a tool: it
 * writes the contact sheet to a path taken from the environment when one is set.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../platform/LogCapture.h"
#include "art/ArtCars.h"
#include "art/GamePictures.h"
#include "art/PictureSheet.h"

namespace {

// unique_ptr skips the deleter for a null pointer, so a failed IMG_Load needs no special case.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Expects a surface with four bytes per pixel and a position inside it. Rows are stepped by pitch
// because they may be padded, and the surface's own format decides the channel order.
Color PixelOf(SDL_Surface* s, int x, int y) {
    std::uint32_t value = 0;
    SDL_LockSurface(s);
    std::memcpy(&value, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    SDL_UnlockSurface(s);
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    return Color::FromBytes(r, g, b, a);
}

class ArtPictureSheetTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's directory.
    ArtPictureSheetTest()
        : dir(std::filesystem::temp_directory_path() /
              ("lapyard-pictures-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        GamePictures::RegisterAll(library);
    }
    ~ArtPictureSheetTest() override {
        // The error_code overload does not throw on a failed removal; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path dir;
    TextureLibrary library;
};

}  // namespace

TEST_F(ArtPictureSheetTest, TilesArePlacedInRowsAndSavedAsPng) {
    std::vector<std::string> names = {"icon-coin", "icon-diamond", "track"};
    // Two columns of 64 make 128 across, and three pictures need two rows, so the sheet is 128
    // high and its fourth tile stays free.
    PixelCanvas sheet = PictureSheet::Build(library, names, 64, 2);
    ASSERT_EQ(sheet.width(), 128);
    ASSERT_EQ(sheet.height(), 128);
    Color coin = sheet.GetPixel(32 - 20, 32);  // gold, off the star in the middle
    EXPECT_GT(coin.r, 0.8f);
    EXPECT_LT(coin.b, 0.4f);
    Color diamond = sheet.GetPixel(96, 26);
    EXPECT_GT(diamond.b, 0.7f);
    EXPECT_LT(diamond.r, 0.8f);
    // The wide track is shrunk to the tile's width, keeping its shape.
    EXPECT_GT(sheet.GetPixel(32, 64 + 32).g, sheet.GetPixel(32, 64 + 32).r);
    Color fourth = sheet.GetPixel(64 + 32, 64 + 32);  // no picture: the background
    EXPECT_FLOAT_EQ(fourth.a, 1.0f);
    EXPECT_NEAR(fourth.r, fourth.b, 0.1f);

    std::string path = (dir / "sheet.png").string();
    ASSERT_TRUE(PictureSheet::SavePng(sheet, path));
    Surface loaded(IMG_Load(path.c_str()));
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 128);
    EXPECT_EQ(loaded->h, 128);
    Color back = PixelOf(loaded.get(), 32 - 20, 32);
    // The tolerance leaves room for rounding to 8 bits, where one step is about 0.004.
    EXPECT_NEAR(back.r, coin.r, 0.01f);
    EXPECT_NEAR(back.g, coin.g, 0.01f);
    EXPECT_NEAR(back.b, coin.b, 0.01f);
}

TEST_F(ArtPictureSheetTest, AnUnwritablePathIsReportedNotThrown) {
    LogCapture log;
    PixelCanvas sheet = PictureSheet::Build(library, {"star"}, 32, 1);
    // The "missing" directory is never created, so the file cannot be opened.
    EXPECT_FALSE(PictureSheet::SavePng(sheet, (dir / "missing" / "sheet.png").string()));
    EXPECT_FALSE(log.Find(LogLevel::Error, {"[Pictures] Could not save"}).empty());
}

// The contact sheet of the whole style: one board car per level, then every other
// picture. tools/picture-sheet points LAPYARD_PICTURE_SHEET at docs/pictures.png.
TEST_F(ArtPictureSheetTest, ContactSheetOfEveryPicture) {
    std::vector<std::string> names;
    for (int level = 1; level <= ArtCars::DesignedLevels; ++level) {
        names.push_back(GamePictures::CarName(level));
    }
    for (const GamePicture& p : GamePictures::All()) {
        // rfind from position 0 is a prefix test. It drops all the "car-" pictures, since the
        // board cars were added above and the small and track ones are left out.
        if (p.name.rfind("car-", 0) != 0) {
            names.push_back(p.name);
        }
    }
    PixelCanvas sheet = PictureSheet::Build(library, names, 64, 18);
    const char* wanted = std::getenv("LAPYARD_PICTURE_SHEET");
    // An empty variable counts as unset. The fallback lies in the fixture's directory and is
    // deleted with it.
    std::string path = wanted && *wanted ? wanted : (dir / "pictures.png").string();
    ASSERT_TRUE(PictureSheet::SavePng(sheet, path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}
