// The HUD drawn off screen in each interface language with the longest numbers it can
// show: every text of the HUD has all its glyphs and fits its box, and the coin texts on
// the board fit the strip beside the track.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "HudFixture.h"
#include "art/GamePictures.h"
#include "base/TextureLibrary.h"
#include "board/EarningManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "foundation/Contains.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"

namespace {
// Draws the HUD into an off-screen surface and checks its texts by measurement; the screenshots
// are saved but not compared. HudDrawnTest adds a renderer and a text measurer to the HUD fixture,
// and the event system feeds its widgets to the draw list. A test opens the scene, picks a
// language, fills in the longest values and runs some frames. It then reads the widget snapshot
// for missing glyphs, overflow and position, while the coin texts on the board are measured
// separately.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kBoardTextWidth = 330;  // the strip right of the track, less a margin

bool IsHudWidget(const std::string& name) {
    for (const char* prefix :
         {"Hud.", "UIGameManager.", "GameManager.MainBuyCar", "GameManager.Open", "SpeedUpHub."}) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (name.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}
}  // namespace

// The HUD drawn into a phone-sized surface, texts measured with the game's fonts.
class HudDrawnTest : public HudTest {
protected:
    void SetUp() override {
        // The pictures are registered before the renderer and render system that use them are
        // made.
        GamePictures::RegisterAll(pictures);
        renderer = SdlRenderer::CreateOffscreen(pictures, &fonts, kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        render = std::make_unique<RenderSystem>(*engine, *renderer, pictures);
        submitter = render->AddSubmitter([this](DrawList& list) { events->AppendDrawItems(list); });
        engine->AddSystem(*render);
        // Widgets are measured with the same font library the renderer draws with, so the reported
        // fit matches the picture.
        events->SetTextMeasurer(EventSystem::MeasureWith(measure));
    }
    void TearDown() override {
        render->RemoveSubmitter(submitter);
        engine->RemoveSystem(*render);
        // The base destructor calls Shutdown again, so it has to bear a second call. The render
        // system is destroyed here while the engine it refers to still exists.
        engine->Shutdown();
        render.reset();
    }

    // The widest values: top units, seven-digit diamonds, two-digit level, long experience.
    void ShowLongestNumbers(UIGameManager& hud) {
        PlayerData::Coins = 999.999;
        PlayerData::CoinUnit = 16;
        PlayerData::Coca = 999.0;
        PlayerData::CocaUnit = 16;
        PlayerData::Diamonds = 9999999;
        PlayerData::Level = 99;
        PlayerData::Exp = 99999;
        Contains::ExpNeedReach = 99999;
        if (EarningManager* earning = EarningManager::Instance()) {
            earning->_RealProfitPerSec = 999.999;
            earning->_RealProfitUnit = 16;
        }
        // The values above were set directly, so each text has to be refreshed by hand before it
        // shows them.
        hud.UpdateTextCoins(false);
        hud.UpdateTextCoca(false);
        hud.UpdateTextDiamonds(false);
        hud.UpdateTextLevel();
        hud.UpdateTextExp();
        hud.UpdateTextProfitPerSec();
        hud.OnRefreshLanguage("99");
    }

    TextMetrics MeasureBoardText(const TextMesh& text) {
        TextStyle style;
        style.font = text.font;
        style.size = text.fontSize;
        // Both sizes are the mesh's own, and wrapping is off, so a long text counts as too wide
        // instead of shrinking or breaking. The box is two font sizes high, which leaves the width
        // as the limit: size 40 gives 330 by 80.
        style.maxSize = text.fontSize;
        style.bold = text.bold;
        style.wrap = false;
        return measure.Measure(text.text, style, kBoardTextWidth, text.fontSize * 2);
    }

    // The renderer and the measurer use the pictures and fonts, so these are declared first and
    // destroyed last.
    TextureLibrary pictures;
    FontLibrary fonts;
    TextRasterizer measure{fonts};
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<RenderSystem> render;
    int submitter = 0;
};

class HudScreenshotTest : public HudDrawnTest, public ::testing::WithParamInterface<const char*> {};
// Kept apart from the parameterised suite so that its test runs once and not for each language.
class HudPanelShotTest : public HudDrawnTest {};

TEST_P(HudScreenshotTest, EveryTextHasItsGlyphsAndFitsItsBox) {
    const std::string code = GetParam();
    UIGameManager& hud = Open();
    // Changed after Open, which makes sure the language object exists; the base destructor goes
    // back to English.
    ASSERT_TRUE(ApplicationLanguage::ChangeLanguage(code));
    ShowLongestNumbers(hud);
    Run(0.5);
    ASSERT_TRUE(render->Screenshot(
        (std::filesystem::temp_directory_path() / ("hud-" + code + ".png")).string()));

    int checked = 0;
    for (const WidgetInfo& widget : events->Snapshot()) {
        if (widget.kind != "text" || !IsHudWidget(widget.name)) {
            continue;
        }
        SCOPED_TRACE(widget.name + " \"" + widget.text + "\"");
        ++checked;
        EXPECT_EQ(widget.missingGlyphs, 0);
        EXPECT_FALSE(widget.overflows);
        EXPECT_GE(widget.rect.x, 0.0f);
        EXPECT_LE(widget.rect.x + widget.rect.width, static_cast<float>(kWidth));
    }
    // Without a minimum, a renamed prefix or an empty snapshot would let the loop pass with
    // nothing checked.
    EXPECT_GE(checked, 12);

    // These two are meshes on the board and not widgets, so they are measured here against the
    // strip's width.
    for (const TextMesh* text : {hud._TextCoins.get(), hud._TextProfitPerSec.get()}) {
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->text);
        TextMetrics m = MeasureBoardText(*text);
        EXPECT_EQ(m.missingGlyphs, 0);
        EXPECT_FALSE(m.overflows);
        EXPECT_LE(m.textRect.w, kBoardTextWidth);
    }
}

TEST_P(HudScreenshotTest, CoinHubFitsWithTheLongestBalance) {
    const std::string code = GetParam();
    UIGameManager& hud = Open();
    ASSERT_TRUE(ApplicationLanguage::ChangeLanguage(code));
    ShowLongestNumbers(hud);
    hud.EnableHubCoins();
    Frame();
    bool found = false;
    for (const WidgetInfo& widget : events->Snapshot()) {
        if (widget.name != "Hud.HubCoin.Text") {
            continue;
        }
        found = true;
        EXPECT_EQ(widget.text, "999.999al");
        EXPECT_FALSE(widget.overflows);
    }
    // Fails when the widget is missing, which the loop alone would pass over.
    EXPECT_TRUE(found);
}

// The coin hub over an open panel: drawn at full strength, and its text not covered.
TEST_F(HudPanelShotTest, CoinHeaderStaysInSightAboveAnOpenPanel) {
    // Must come before Open, as the scene builder reads it.
    withPanels = true;
    Open();
    // Set after Open, because loading the save there would overwrite it; the event then refreshes
    // the shown text.
    PlayerData::Coins = 5000.0;
    Bus().PostEvent(ActionEnums::ActionID::RefreshUICoins);
    ASSERT_EQ(Press("UIGameManager.OpenSpeedUp"), PressResult::Pressed);
    Run(0.5);
    ASSERT_TRUE(render->Screenshot(
        (std::filesystem::temp_directory_path() / ("hud-panel-open.png")).string()));
    bool found = false;
    for (const WidgetInfo& widget : events->Snapshot()) {
        if (widget.name == "Hud.HubCoin.Text") {
            found = true;
            EXPECT_EQ(widget.text, "5000");
            EXPECT_FLOAT_EQ(widget.opacity, 1.0f);
        }
    }
    EXPECT_TRUE(found);
    // Its shop buttons are the top-most widgets there: nothing of the panel lies over them.
    EXPECT_NE(events->PressNamed("UIGameManager.OpenDiamondsShop"), PressResult::Covered);
}

INSTANTIATE_TEST_SUITE_P(Languages, HudScreenshotTest,
                         ::testing::Values("en", "fr", "de", "ru", "zh-CHS", "ja"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Test names may not contain a hyphen, so "zh-CHS" becomes "zhCHS".
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });
