// Fonts that are missing, broken or incomplete, and texts that are not valid UTF-8:
// logged and drawn as far as possible, never a crash.
#include <SDL_ttf.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "TextTestSupport.h"
#include "platform/text/FontCatalog.h"

namespace {

// Feeds the text stack bad input from two sides: texts whose characters or bytes cannot be shown
// as they stand, and font files that are absent, corrupt or asked for by an unknown name. The
// first group draws with the fixture's shared fonts, the second builds its own FontLibrary, often
// from a one-face catalog. Results are judged by the missing glyph count, the visible ink and the
// captured log. The last test covers lifetime: a font handle must keep working after its library
// is gone.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The family has a single Latin face, so nothing but the next candidate in the list can stand in
// for a file that fails. It is registered as "default" so that a plain TextStyle reaches it.
FontCatalog SingleFaceCatalog(std::vector<FaceSource> candidates) {
    FontFamily family;
    family.faces.push_back(FontFamilyFace{TextScript::Latin, std::move(candidates), {}});
    FontCatalog catalog;
    catalog.SetFamily("default", family);
    return catalog;
}

class FontFallbackTest : public TextTest {};

TEST_F(FontFallbackTest, ScriptNoFaceCoversCountsEveryMissingGlyph) {
    // Egyptian hieroglyphs are in none of the game's faces; the Latin word still draws.
    TextRasterizer rasterizer(Fonts());
    const RasterizedText result =
        rasterizer.Rasterize("\U00013000\U00013001\U00013002 ok", Style("arabicfont"), 0, 0);
    // Each hieroglyph counts once; the space and "ok" add nothing to the three.
    EXPECT_EQ(result.metrics.missingGlyphs, 3);
    ASSERT_NE(result.surface, nullptr);
    EXPECT_GT(InkPixels(result.surface.get()), 0);
}

TEST_F(FontFallbackTest, SpacesAndControlsNeverCountAsMissing) {
    TextRasterizer rasterizer(Fonts());
    EXPECT_EQ(rasterizer.Measure("a b\tc\u200Bd\u00A0e\u3000f", Style(), 0, 0).missingGlyphs, 0);
}

TEST_F(FontFallbackTest, DigitsInChineseComeFromAFaceThatHasThem) {
    // The CJK face has no Latin digits; they must not be lost.
    TextRasterizer rasterizer(Fonts());
    EXPECT_EQ(rasterizer.Measure("等级 25：赛车 x2", Style("arabicfont"), 0, 0).missingGlyphs, 0);
}

TEST_F(FontFallbackTest, MixedScriptsAreSplitIntoRunsEachShownByAFaceThatHasThem) {
    TextLayout layout(Fonts());
    const LaidOutText laid = layout.Layout("Level 5 等级 سلام Привет", Style("arabicfont"), 0, 0);
    EXPECT_EQ(laid.metrics.missingGlyphs, 0);
    ASSERT_EQ(laid.lines.size(), 1u);
    const std::vector<PlacedRun>& runs = laid.lines[0].runs;
    // Latin with its number, the Chinese word, the Arabic word (right to left), Cyrillic:
    // in reading order on screen, as the text is left to right.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Level 5 ");
    // rfind from position 0 is a prefix test: it leaves open whether the space after the Chinese
    // word belongs to this run. The find for the Russian word below allows for a neighbouring
    // space in the same way.
    EXPECT_EQ(runs[1].text.rfind("等级", 0), 0u);
    EXPECT_EQ(runs[2].text, "سلام");
    EXPECT_TRUE(runs[2].rightToLeft);
    EXPECT_NE(runs[3].text.find("Привет"), std::string::npos);
    for (size_t i = 1; i < runs.size(); ++i) {
        // Each run starts exactly where the one before it ends, so there is neither a gap nor an
        // overlap where the font changes.
        EXPECT_EQ(runs[i].x, runs[i - 1].x + runs[i - 1].width);
    }
}

// The bytes are a std::string and not a C string because one case contains a NUL, which would end
// a C string early.
struct BadBytesCase {
    const char* name;
    std::string bytes;
};

class InvalidUtf8Test : public TextTest, public ::testing::WithParamInterface<BadBytesCase> {};

TEST_P(InvalidUtf8Test, DrawsReplacementsAndKeepsTheRest) {
    TextRasterizer rasterizer(Fonts());
    const RasterizedText result = rasterizer.Rasterize(GetParam().bytes, Style(), 400, 100);
    EXPECT_EQ(result.metrics.lineCount, 1);
    EXPECT_EQ(result.metrics.missingGlyphs, 0);  // U+FFFD is in the Latin face
    ASSERT_NE(result.surface, nullptr);
    EXPECT_GT(InkPixels(result.surface.get()), 0);
}

// FF, FE and FD never occur in UTF-8, E2 82 is a three-byte sequence cut short, and ED A0 80 would
// encode the surrogate U+D800. In the Arabic case the second D8 is a lead byte followed by a
// space. The last case passes its length, 3, since the constructor would otherwise stop after the
// a.
INSTANTIATE_TEST_SUITE_P(Bytes, InvalidUtf8Test,
                         ::testing::Values(BadBytesCase{"Garbage", "\xFF\xFE\xFD"},
                                           BadBytesCase{"TruncatedTail", "coins \xE2\x82"},
                                           BadBytesCase{"Surrogate", "a\xED\xA0\x80z"},
                                           BadBytesCase{"BrokenArabic", "\xD8\xB3\xD8 \xD9"},
                                           BadBytesCase{"Controls", "\x01\x1B[31mred\x7F"},
                                           BadBytesCase{"EmbeddedNul", std::string("a\0b", 3)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontFilesTest, MissingFilesAreLoggedOnceAndNothingIsDrawn) {
    // Created before the fonts, so that whatever they log while loading lands in it.
    QuietLog log;
    FontLibrary fonts(SingleFaceCatalog({{"/nonexistent/lapyard/Missing.ttf"}}));
    TextRasterizer rasterizer(fonts);

    const RasterizedText first = rasterizer.Rasterize("abc", TextStyle{}, 100, 40);
    const RasterizedText second = rasterizer.Rasterize("de f", TextStyle{}, 100, 40);

    EXPECT_EQ(first.metrics.missingGlyphs, 3);
    // "de f" has three letters; its space is not counted.
    EXPECT_EQ(second.metrics.missingGlyphs, 3);
    ASSERT_NE(first.surface, nullptr);  // the box is still there, just empty
    EXPECT_EQ(InkPixels(first.surface.get()), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Font file missing or unreadable: /nonexistent/lapyard"));
    // Has() would be satisfied by one line or by many, so the lines are counted: the second text
    // must not report the same file again.
    int missingLines = 0;
    for (const auto& [level, line] : log.lines) {
        missingLines += line.find("Font file missing") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(missingLines, 1);
}

TEST(FontFilesTest, BrokenFileFallsBackToTheNextCandidate) {
    const std::filesystem::path broken =
        std::filesystem::temp_directory_path() /
        ("lapyard-broken-font-" + std::to_string(getpid()) + ".ttf");
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the library opens it.
    std::ofstream(broken, std::ios::binary) << "this is not a font file";
    QuietLog log;
    {
        // The enclosing block destroys the library and everything drawn with it before the file is
        // deleted.
        FontLibrary fonts(SingleFaceCatalog({{broken.string()}, {kDejaVu}}));
        TextRasterizer rasterizer(fonts);
        const RasterizedText result = rasterizer.Rasterize("Garage", TextStyle{}, 0, 0);
        EXPECT_EQ(result.metrics.missingGlyphs, 0);
        EXPECT_GT(InkPixels(result.surface.get()), 0);
    }
    std::filesystem::remove(broken);
    EXPECT_TRUE(log.Has(LogLevel::Error, "not a usable font"));
}

TEST(FontFilesTest, UnknownFontNameUsesTheDefaultFont) {
    QuietLog log;
    FontLibrary fonts;
    TextRasterizer rasterizer(fonts);
    TextStyle style;
    style.font = "comic-sans";
    const RasterizedText result = rasterizer.Rasterize("Shop", style, 0, 0);
    EXPECT_EQ(result.metrics.missingGlyphs, 0);
    EXPECT_GT(InkPixels(result.surface.get()), 0);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Unknown font \"comic-sans\""));
}

TEST(FontLibraryTest, OpenFontsStayWithinTheirBoundAndOutliveTheLibrary) {
    FontHandle kept;
    {
        // At most four fonts may be open at once. Best fit between 8 and 60 pixels over three
        // scripts and seven box widths calls for more sizes than that, so the library has to let
        // fonts go along the way.
        FontLibrary fonts(FontCatalog::SystemDefaults(), 4);
        TextLayout layout(fonts);
        TextStyle style;
        style.bestFit = true;
        style.minSize = 8;
        style.maxSize = 60;
        for (int width = 40; width <= 400; width += 60) {
            const LaidOutText laid = layout.Layout("Buy a new car 中文 سلام", style, width, 40);
            EXPECT_LE(fonts.OpenFontCount(), 4u);
            if (!laid.lines.empty() && !laid.lines[0].runs.empty()) {
                // The handle is declared outside the block and ends up with a font from the last
                // layout that produced a run, so it outlives both the layout and the library.
                kept = laid.lines[0].runs[0].font;
            }
        }
    }
    // A font handed out keeps its face bytes and the font library running.
    ASSERT_NE(kept, nullptr);
    int w = 0;
    int h = 0;
    // TTF_SizeUTF8 returns 0 on success; by now the handle is all that keeps the font open.
    EXPECT_EQ(TTF_SizeUTF8(kept.get(), "still here", &w, &h), 0);
    EXPECT_GT(w, 0);
}

}  // namespace
