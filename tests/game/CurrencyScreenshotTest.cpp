// The diamond shop and the coca exchange drawn off screen in each interface language with
// the longest texts they show: every text has its glyphs and fits its box.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "CurrencyFixture.h"
#include "art/GamePictures.h"
#include "base/TextureLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIText.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"

namespace {
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

class CurrencyScreenshotTest : public CurrencyTest,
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
        events->SetTextMeasurer(EventSystem::MeasureWith(measure));
        ASSERT_TRUE(ApplicationLanguage::ChangeLanguage(GetParam()));
        ApplicationLanguage::LoadLanguage();
    }
    void TearDown() override {
        render->RemoveSubmitter(submitter);
        engine->RemoveSystem(*render);
        render.reset();  // it leaves the engine as it goes
        StopEngine();
    }

    // Checks every shown text whose name starts with `prefix`; returns how many.
    int CheckTexts(const std::string& prefix) {
        int checked = 0;
        for (const WidgetInfo& widget : events->Snapshot()) {
            if (widget.kind != "text" || widget.name.rfind(prefix, 0) != 0) {
                continue;
            }
            SCOPED_TRACE(widget.name + " \"" + widget.text + "\"");
            ++checked;
            EXPECT_FALSE(widget.text.empty());
            EXPECT_EQ(widget.missingGlyphs, 0);
            EXPECT_FALSE(widget.overflows);
        }
        return checked;
    }
    void Shoot(const std::string& name) {
        const std::string file = name + "-" + GetParam() + ".png";
        ASSERT_TRUE(render->Screenshot((std::filesystem::temp_directory_path() / file).string()));
    }

    TextureLibrary pictures;
    FontLibrary fonts;
    TextRasterizer measure{fonts};
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<RenderSystem> render;
    int submitter = 0;
};

TEST_P(CurrencyScreenshotTest, TheDiamondShopFitsUnlockedAndCountingDown) {
    Diamonds().EnableHud();
    Run(0.5);
    Shoot("diamond-shop");
    // Title, watch-ads line, value, price (the banner and the countdown are hidden).
    EXPECT_EQ(CheckTexts("DiamondShop."), 4);

    DiamondItemView::GrantFreeDiamonds(5);
    Diamonds().RefreshTime();
    Run(0.5);
    Shoot("diamond-shop-locked");
    EXPECT_EQ(CheckTexts("DiamondShop."), 5);
}

TEST_P(CurrencyScreenshotTest, TheCocaExchangeFitsTheLargestAmounts) {
    // Coins high in the units: the amount and its cost carry three decimals and a suffix.
    SetCoins(999.999, 9);
    Coca().EnableHud();
    Coca().MaxValue();
    Run(0.5);
    Shoot("coca-exchange");
    EXPECT_GE(CheckTexts("CocaExchange."), 9);
}

INSTANTIATE_TEST_SUITE_P(Languages, CurrencyScreenshotTest,
                         ::testing::Values("en", "fr", "de", "ru", "zh-CHS", "ja"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
