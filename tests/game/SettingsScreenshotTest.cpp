// The settings panel and the language picker in each of the six languages, drawn off
// screen at phone size: every text has its glyphs and fits its box.
#include <gtest/gtest.h>

#include <filesystem>

#include <memory>

#include "SettingsFixture.h"
#include "art/GamePictures.h"
#include "base/TextureLibrary.h"
#include "engine/render/RenderSystem.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"

namespace {
// Renders both panels without a window and checks that their texts can be read in each supported
// language. The fixture adds an offscreen renderer and a render system to the engine it inherits,
// and gives the event system a text measurer built on the fonts the renderer draws with. The test
// then changes the language, opens a panel, runs some frames, checks the widget snapshot and saves
// a picture. Fonts and pictures are shared by the suite and must outlive each test's renderer.
constexpr int kWidth = 540;  // half the reference screen
constexpr int kHeight = 960;

class SettingsScreenshotTest : public SettingsTest {
protected:
    // Runs before the first fixture is constructed, which matters because the constructor
    // dereferences both pointers.
    static void SetUpTestSuite() {
        fonts = std::make_unique<FontLibrary>();
        pictures = std::make_unique<TextureLibrary>();
        GamePictures::RegisterAll(*pictures);
    }
    static void TearDownTestSuite() {
        pictures.reset();
        fonts.reset();
    }

    SettingsScreenshotTest() : measure(*fonts) {
        renderer = SdlRenderer::CreateOffscreen(*pictures, fonts.get(), kWidth, kHeight);
        render = std::make_unique<RenderSystem>(*engine, *renderer, *pictures);
        submitter = render->AddSubmitter([this](DrawList& list) { events->AppendDrawItems(list); });
        engine->AddSystem(*render);
        events->SetTextMeasurer(EventSystem::MeasureWith(measure));
    }
    // Detaches from the engine first, then frees the render system before the renderer it was
    // built on. The base class is destroyed after this body, so engine and events are still there
    // to detach from.
    ~SettingsScreenshotTest() override {
        render->RemoveSubmitter(submitter);
        engine->RemoveSystem(*render);
        render.reset();
        renderer.reset();
    }

    // Every shown text of the open panel: its glyphs are there and it fits.
    void ExpectReadable(const std::string& language, const std::string& panel) {
        int texts = 0;
        for (const WidgetInfo& w : events->Snapshot()) {
            if (w.kind != "text" && w.kind != "button") {
                continue;
            }
            // A widget with empty text, such as a button showing just a picture, isn't counted but
            // still goes through the two checks below.
            if (!w.text.empty()) {
                ++texts;
            }
            EXPECT_EQ(w.missingGlyphs, 0)
                << language << " " << panel << " " << w.name << ": " << w.text;
            EXPECT_FALSE(w.overflows)
                << language << " " << panel << " " << w.name << ": " << w.text;
        }
        // Without this floor a panel that shows no text at all would pass, since the loop would
        // have nothing to object to.
        EXPECT_GE(texts, 3) << language << " " << panel << ": the labels are missing";
    }

    static inline std::unique_ptr<FontLibrary> fonts;
    static inline std::unique_ptr<TextureLibrary> pictures;
    TextRasterizer measure;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<RenderSystem> render;
    int submitter = 0;
};

TEST_F(SettingsScreenshotTest, BothPanelsReadWellInEveryLanguage) {
    for (const CultureInfo& culture : ApplicationLanguage::GetSupportLanguage()) {
        SCOPED_TRACE(culture.Name);
        ASSERT_TRUE(ApplicationLanguage::ChangeLanguage(culture.Name));

        Settings().EnableHud();
        Run(0.2);
        ExpectReadable(culture.Name, "settings");
        // The language is part of the file name, so one pass doesn't overwrite another's picture.
        EXPECT_TRUE(render->Screenshot(
            (std::filesystem::temp_directory_path() / ("settings-" + culture.Name + ".png"))
                .string()));

        Picker().EnableHud();
        Run(0.2);
        ExpectReadable(culture.Name, "language");
        // Every language is offered by its own name and flag.
        for (const CultureInfo& other : ApplicationLanguage::GetSupportLanguage()) {
            const WidgetInfo* button =
                Widget(std::string(UILanguageManager::ButtonPrefix) + other.Name);
            ASSERT_NE(button, nullptr) << other.Name;
        }
        EXPECT_TRUE(render->Screenshot(
            (std::filesystem::temp_directory_path() / ("language-" + culture.Name + ".png"))
                .string()));
        Picker().DisableHud();
    }
}
}  // namespace
