// Font files are mapped, not copied into the game's memory, and every way of failing to
// open one answers null instead of a broken face.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/text/FontFace.h"
#include "platform/text/TtfRuntime.h"

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(FontFaceTest, AFontFileIsMappedAndOpensAtAnySize) {
    auto runtime = TtfRuntime::Start();
    ASSERT_TRUE(runtime->Ready());
    auto face = FontFace::Load({kDejaVu, 0});
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->Mapped());
    for (int size : {8, 36, 200}) {
        TTF_Font* font = face->Open(size);
        ASSERT_NE(font, nullptr) << size;
        EXPECT_GT(TTF_FontHeight(font), size / 2) << size;
        TTF_CloseFont(font);
    }
}

TEST(FontFaceTest, MissingEmptyOrBrokenFilesGiveNoFont) {
    auto runtime = TtfRuntime::Start();
    ASSERT_TRUE(runtime->Ready());
    const std::string empty = ::testing::TempDir() + "font-face-empty.ttf";
    const std::string junk = ::testing::TempDir() + "font-face-junk.ttf";
    std::ofstream(empty, std::ios::binary).flush();
    std::ofstream(junk, std::ios::binary) << "not a font at all, only words";

    EXPECT_EQ(FontFace::Load({"/nonexistent/font.ttf", 0}), nullptr);
    EXPECT_EQ(FontFace::Load({empty, 0}), nullptr);
    auto broken = FontFace::Load({junk, 0});
    ASSERT_NE(broken, nullptr);  // readable bytes, but no font in them
    EXPECT_EQ(broken->Open(20), nullptr);
    std::remove(empty.c_str());
    std::remove(junk.c_str());
}

}  // namespace
