// The board drawn off screen with cars of many levels: every car shows on its cell, and
// neighbouring levels look different.
#include <SDL.h>
#include <filesystem>

#include <cstring>
#include <set>

#include "BoardFixture.h"
#include "art/GamePictures.h"
#include "base/TextureLibrary.h"
#include "engine/render/RenderSystem.h"
#include "platform/sdl/SdlRenderer.h"

namespace {
constexpr int kWidth = 540;  // half the reference screen
constexpr int kHeight = 960;

std::uint32_t PixelAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + x * 4, 4);
    return value & 0x00FFFFFFu;
}

// A digest of the middle of a cell's picture, in output pixels.
std::vector<std::uint32_t> Patch(SDL_Surface* surface, Vec2 referenceCentre) {
    std::vector<std::uint32_t> patch;
    int cx = static_cast<int>(referenceCentre.x * kWidth / 1080.0f);
    int cy = static_cast<int>(referenceCentre.y * kHeight / 1920.0f);
    SDL_LockSurface(surface);
    for (int dy = -24; dy <= 24; dy += 4) {
        for (int dx = -24; dx <= 24; dx += 4) {
            patch.push_back(PixelAt(surface, cx + dx, cy + dy));
        }
    }
    SDL_UnlockSurface(surface);
    return patch;
}
}  // namespace

class BoardScreenshotTest : public BoardTest {};

TEST_F(BoardScreenshotTest, CarsOfManyLevelsEachShowOnTheirCell) {
    TextureLibrary pictures;
    GamePictures::RegisterAll(pictures);
    auto renderer = SdlRenderer::CreateOffscreen(pictures, nullptr, kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);
    RenderSystem render(*session->engine, *renderer, pictures);

    PlayerData::Level = 20;  // 16 cells
    for (int i = 0; i < 15; ++i) {
        StoreCar(1 + i * 2, i % 4, i / 4);  // levels 1, 3, … 29; cell (3, 3) stays empty
    }
    GameManager& board = Open();
    Run(0.5);  // the cars' appear effect ends
    ASSERT_TRUE(render.Screenshot(
        (std::filesystem::temp_directory_path() / ("board-screenshot.png")).string()));
    SdlSurfacePtr frame = renderer->ReadPixels();
    ASSERT_NE(frame, nullptr);

    std::vector<std::uint32_t> empty =
        Patch(frame.get(), BoardAutomation::CellScreenPoint(board, 3, 3));
    std::set<std::vector<std::uint32_t>> looks;
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        std::vector<std::uint32_t> car =
            Patch(frame.get(), BoardAutomation::CellScreenPoint(board, i % 4, i / 4));
        EXPECT_NE(car, empty);
        looks.insert(car);
    }
    EXPECT_EQ(looks.size(), 15u);  // no two levels look the same
}
