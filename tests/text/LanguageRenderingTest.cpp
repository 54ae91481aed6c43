// Every interface language renders completely in both logical fonts a label can use.
#include <string>

#include "TextTestSupport.h"

namespace {

// Draws one sentence per language with each of two font names and requires that no glyph is
// missing and that something visible comes out. AllCases pairs the table of sentences with the
// fonts, and the parameterized test then runs once per pair, so a new row in the table is tested
// with both fonts without further changes.
struct LanguageLine {
    const char* language;
    const char* text;
};

struct LanguageCase {
    LanguageLine line;
    const char* font;
};

const LanguageLine kLines[] = {
    {"ChineseSimplified", "欢迎来到停车场，合并汽车赚金币！"},
    {"English", "Merge two cars to build a faster one"},
    {"French", "Fusionnez les voitures, gagnez des pièces : ça déchire, où êtes-vous ?"},
    {"German", "Größere Straßen für schöne Autos, Übung macht den Meister"},
    {"Russian", "Объединяйте машины и получайте монеты"},
    {"Japanese", "車を合体してコインを稼ごう！レベル五"},
    {"Arabic", "ادمج السيارات واربح العملات"},
};

class LanguageRenderingTest : public TextTest,
                              public ::testing::WithParamInterface<LanguageCase> {};

// The box is unbounded on both sides, so each sentence must stay on one line whatever its length.
// The floor of 500 ink pixels rules out a surface that holds only a few specks.
TEST_P(LanguageRenderingTest, RendersWithEveryGlyphAndVisibleInk) {
    TextRasterizer rasterizer(Fonts());
    const RasterizedText result =
        rasterizer.Rasterize(GetParam().line.text, Style(GetParam().font), 0, 0);

    EXPECT_EQ(result.metrics.missingGlyphs, 0);
    EXPECT_EQ(result.metrics.lineCount, 1);
    ASSERT_NE(result.surface, nullptr);
    EXPECT_GT(InkPixels(result.surface.get()), 500);
    EXPECT_FALSE(result.metrics.inkRect.Empty());
}

std::vector<LanguageCase> AllCases() {
    std::vector<LanguageCase> cases;
    for (const LanguageLine& line : kLines) {
        cases.push_back({line, "arabicfont"});
        cases.push_back({line, "default"});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageRenderingTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             // A std::string makes the comparison below compare text and not
                             // pointers. The font has to be part of the name because each language
                             // occurs twice and GoogleTest needs unique names of letters, digits
                             // and underscores, such as Arabic_Default.
                             std::string font = info.param.font;
                             return std::string(info.param.line.language) + "_" +
                                    (font == "default" ? "Default" : "ArabicFont");
                         });

}  // namespace
