// The offline-profit and speed-up panels drawn off screen in each interface language
// with the longest amounts they can show: every text has its glyphs and fits its box.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "EconomyFixture.h"
#include "art/GamePictures.h"
#include "base/TextureLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIText.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"

namespace {
// Draws the two panels into an off-screen picture in six interface languages and checks the texts
// laid out there. The fixture puts a real renderer and real fonts on the engine, then switches
// language before a test opens its panel. A test sets up long amounts, runs half a second, saves a
// picture and lets CheckTexts go through the texts. The count it returns matters too, since a
// panel without texts would otherwise pass.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

bool HasPrefix(const std::string& name, std::initializer_list<const char*> prefixes) {
    // Searching backwards from position 0 can match at the very start alone, so "UI.Offline.x"
    // does not pass for the prefix "Offline."; an empty list matches no name.
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char* prefix) { return name.rfind(prefix, 0) == 0; });
}

class EconomyScreenshotTest : public EconomyTest,
                              public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GamePictures::RegisterAll(pictures);
        StartEngine();
        renderer = SdlRenderer::CreateOffscreen(pictures, &fonts, kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        render = std::make_unique<RenderSystem>(*engine, *renderer, pictures);
        submitter = render->AddSubmitter([this](DrawList& list) { events->AppendDrawItems(list); });
        engine->AddSystem(*render);
        // Texts are measured with the same FontLibrary the renderer draws with, so the overflow
        // check is about the glyphs in the picture.
        events->SetTextMeasurer(EventSystem::MeasureWith(measure));
        ASSERT_TRUE(ApplicationLanguage::ChangeLanguage(GetParam()));
        ApplicationLanguage::LoadLanguage();
    }
    void TearDown() override {
        // The submitter reads events and the render system was built on the engine, so both are
        // taken out before StopEngine runs.
        render->RemoveSubmitter(submitter);
        engine->RemoveSystem(*render);
        render.reset();  // it leaves the engine as it goes
        StopEngine();
    }

    // Checks every shown text whose name starts with one of `prefixes`; returns how many.
    int CheckTexts(std::initializer_list<const char*> prefixes) {
        int checked = 0;
        for (const WidgetInfo& widget : events->Snapshot()) {
            if (widget.kind != "text" || !HasPrefix(widget.name, prefixes)) {
                continue;
            }
            SCOPED_TRACE(widget.name + " \"" + widget.text + "\"");
            ++checked;
            EXPECT_FALSE(widget.text.empty());
            EXPECT_EQ(widget.missingGlyphs, 0);
            EXPECT_FALSE(widget.overflows);
            EXPECT_GE(widget.rect.x, 0.0f);
            EXPECT_LE(widget.rect.x + widget.rect.width, static_cast<float>(kWidth));
        }
        return checked;
    }

    // Members are destroyed in reverse order, so the render system and renderer go before the
    // pictures and fonts they were given; measure also needs fonts to be built first.
    TextureLibrary pictures;
    FontLibrary fonts;
    TextRasterizer measure{fonts};
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<RenderSystem> render;
    int submitter = 0;
};

TEST_P(EconomyScreenshotTest, TheOfflinePanelFitsWithTheLargestOffer) {
    const std::string code = GetParam();
    // 138 × 7200 s at unit 14 is 993.6 at unit 15: three digits and a suffix.
    Earning().RegisterData(Car(40, 138.0f, 14));
    // Eight hours are 28800 s, but the offer worked out above counts 7200 s of them.
    AwayFor(8.0 * 3600.0);
    OfflineManager::LoadRevenueOffline();
    ASSERT_TRUE(Offline().IsOpen());
    Run(0.5);
    ASSERT_TRUE(render->Screenshot(
        (std::filesystem::temp_directory_path() / ("offline-" + code + ".png")).string()));
    EXPECT_EQ(CheckTexts({"Offline."}), 6);
}

TEST_P(EconomyScreenshotTest, TheSpeedUpPanelFitsWithAFullStock) {
    const std::string code = GetParam();
    SpeedUp().AddSpeedUP(480);
    SpeedUp().EnableHud();
    Run(0.5);
    ASSERT_TRUE(render->Screenshot(
        (std::filesystem::temp_directory_path() / ("speedup-" + code + ".png")).string()));
    EXPECT_EQ(CheckTexts({"SpeedUp."}), 7);
}

INSTANTIATE_TEST_SUITE_P(Languages, EconomyScreenshotTest,
                         ::testing::Values("en", "fr", "de", "ru", "zh-CHS", "ja"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may hold letters, digits and underscores, so the hyphen
                             // goes: "zh-CHS" becomes "zhCHS". The picture files keep the code as
                             // it is.
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
