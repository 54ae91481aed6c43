// The settings panel: the two switches (stored, applied to the sound, drawn on the knob),
// the dialog rule with the language picker, the links, and the picker switching languages.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "engine/Transform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/Contains.h"

namespace {
// Drives the settings panel and the language picker the way a player would, by named button
// presses, and then reads the result from the store, the sound manager, the application's dialog
// record and the drawn widgets. A press takes effect at once, while slides and fades need Run() to
// move time on, so where a check stands relative to Run() is part of what it tests. The switch
// test goes through one table for sound and music, so both have to keep the same rules.
struct SwitchCase {
    const char* button;
    const char* key;
    bool (*isOn)();
    // A pointer to a member holds no view's address. It is applied to SettingsView() at the moment
    // of use, so the table stays valid across Restart().
    Ref<GameObject> UISettingManager::*knob;
    Ref<UIImage> UISettingManager::*background;
};

const SwitchCase kSwitches[] = {
    {"UISettingManager.SetSound", "IsSoundOn", &Contains::IsSoundOn,
     &UISettingManager::_TransformSound, &UISettingManager::_ImagePanelSound},
    {"UISettingManager.SetMusic", "IsMusicOn", &Contains::IsMusicOn,
     &UISettingManager::_TransformMusic, &UISettingManager::_ImagePanelMusic},
};

class SettingsPanelTest : public SettingsTest {
protected:
    float KnobX(const SwitchCase& c) {
        return (SettingsView().*c.knob).get()->transform().localPosition().x;
    }
    // Hands out the image's own string, so compare it right away and don't hold the reference
    // across a Restart().
    const std::string& Track(const SwitchCase& c) {
        return (SettingsView().*c.background).get()->texture;
    }
};

TEST(SettingsKnob, SitsAtTheRightEndWhenOnAndTheLeftEndWhenOff) {
    // The travel is half the difference of the two widths, (220 - 100) / 2 = 60, to either side of
    // the centre. Equal widths leave no room to move and give 0.
    EXPECT_FLOAT_EQ(UISettingManager::KnobX(true, 100, 220), 60);
    EXPECT_FLOAT_EQ(UISettingManager::KnobX(false, 100, 220), -60);
    EXPECT_FLOAT_EQ(UISettingManager::KnobX(true, 220, 220), 0);
}

TEST_F(SettingsPanelTest, ASwitchIsStoredAppliedAndDrawnAndSurvivesARestart) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.button);
        Settings().EnableHud();
        // The rest of the pass counts on starting from on: the stored value goes to 0 here, then
        // back to 1 after the restart. A switch that starts off would turn every later expectation
        // round, hence the ASSERT.
        ASSERT_TRUE(c.isOn());
        EXPECT_FLOAT_EQ(KnobX(c), 60.0f);
        EXPECT_EQ(Track(c), SettingsView()._SpriteActivePanel);

        ASSERT_EQ(Press(c.button), PressResult::Pressed);
        EXPECT_EQ(StoredInt(c.key), 0);
        // Checked before any Run(): the track changes with the press itself, and the knob alone
        // takes time.
        EXPECT_EQ(Track(c), SettingsView()._SpriteDeActivePanel);
        Run(0.05);
        EXPECT_GT(KnobX(c), -60.0f) << "the knob jumped instead of sliding";
        Run(0.1);
        EXPECT_FLOAT_EQ(KnobX(c), -60.0f);

        Restart();
        // Asked before the panel is opened, so the stored state has to be loaded without the
        // panel's help.
        EXPECT_FALSE(c.isOn());
        Settings().EnableHud();
        // No Run() since opening: the knob must already stand at its end, not slide there from the
        // on position.
        EXPECT_FLOAT_EQ(KnobX(c), -60.0f) << "shown without the stored state";
        EXPECT_EQ(Track(c), SettingsView()._SpriteDeActivePanel);

        ASSERT_EQ(Press(c.button), PressResult::Pressed);
        EXPECT_EQ(StoredInt(c.key), 1);
        Run(0.2);
        EXPECT_FLOAT_EQ(KnobX(c), 60.0f);
        Settings().DisableHud();
    }
}

TEST_F(SettingsPanelTest, TheSoundSwitchFadesTheEffectsOutAndThenMutesThem) {
    Settings().EnableHud();
    SoundManager& sound = *SoundManager::Instance();
    ASSERT_FALSE(sound.IsSoundOff());
    Press("UISettingManager.SetSound");
    // The two runs bracket the fade: the mute must not have come by 0.25 but must have come by
    // 0.25 + 0.35 = 0.6.
    Run(0.25);
    EXPECT_FALSE(sound.IsSoundOff()) << "muted before the fade ended";
    Run(0.35);
    EXPECT_TRUE(sound.IsSoundOff());
    Press("UISettingManager.SetSound");
    EXPECT_FALSE(sound.IsSoundOff()) << "switching on unmutes at once";
}

TEST_F(SettingsPanelTest, OpeningThePickerClosesTheSettingsPanelAsTheOneDialog) {
    Settings().EnableHud();
    ApplicationManager& app = *ApplicationManager::Instance();
    EXPECT_EQ(app.OpenDialog(), &Settings());
    EXPECT_TRUE(SettingsView().IsShown());

    ASSERT_EQ(Press("UISettingManager.OpenLanguage"), PressResult::Pressed);
    EXPECT_EQ(app.OpenDialog(), &Picker());
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_FALSE(SettingsView().IsShown());
    EXPECT_TRUE(Picker().IsOpen());
    // The closed panel's button is still found by name, but the press is refused as Hidden, so the
    // sound can't be switched from behind the picker.
    EXPECT_EQ(Press("UISettingManager.SetSound"), PressResult::Hidden);

    ASSERT_EQ(Press("UILanguageManager.Close"), PressResult::Pressed);
    EXPECT_FALSE(Picker().IsOpen());
    // Closing the picker doesn't bring the settings panel back; the record is simply empty.
    EXPECT_EQ(app.OpenDialog(), nullptr);
    EXPECT_FALSE(app.IsDialogEnable);

    Settings().EnableHud();
    ASSERT_EQ(Press("UISettingManager.CloseHud"), PressResult::Pressed);
    EXPECT_FALSE(SettingsView().IsShown());
    EXPECT_EQ(app.OpenDialog(), nullptr);
}

TEST_F(SettingsPanelTest, TheFanPageButtonsOpenTheirPages) {
    Settings().EnableHud();
    Press("UISettingManager.OpenFacebookFanpage");
    Press("UISettingManager.OpenTwitterFanpage");
    // Comparing the whole list fixes the order too, and would show a page opened twice.
    EXPECT_EQ(urls.urls(), (std::vector<std::string>{"https://www.facebook.com/lapyardgame",
                                                     "https://twitter.com/lapyardgame"}));
}

TEST_F(SettingsPanelTest, ThePickerSwitchesTheLanguageAndEveryLabelFollows) {
    ASSERT_EQ(PlayerData::DefaultLanguage, "en");
    Picker().EnableHud();
    const std::vector<std::string> codes = {"zh-CHS", "en", "fr", "de", "ru", "ja"};
    for (const std::string& code : codes) {
        const WidgetInfo* button = Widget(std::string(UILanguageManager::ButtonPrefix) + code);
        ASSERT_NE(button, nullptr) << code;
        EXPECT_EQ(button->interactable, code != "en") << code;
    }
    // A copy, because the change of language rewrites the static text; a reference would compare
    // the new label with itself.
    const std::string englishLabel = ApplicationLanguage::Text_label_language;

    ASSERT_EQ(Press("UILanguageManager.Language/fr"), PressResult::Pressed);
    EXPECT_EQ(PlayerData::DefaultLanguage, "fr");
    EXPECT_EQ(store.GetString("PlayerLanguage"), "fr");
    EXPECT_EQ(ApplicationLanguage::CurrentLanguage(), "fr");
    EXPECT_NE(ApplicationLanguage::Text_label_language, englishLabel);
    // The picker stays open during the change and must redraw its own label without being
    // reopened.
    EXPECT_EQ(Picker()._LabelLanguage.get()->text, ApplicationLanguage::Text_label_language);
    EXPECT_FALSE(Widget("UILanguageManager.Language/fr")->interactable);
    EXPECT_TRUE(Widget("UILanguageManager.Language/en")->interactable);
    EXPECT_EQ(Press("UILanguageManager.Language/fr"), PressResult::NotInteractable);

    // The settings panel, built before the change, speaks French when it opens next.
    Settings().EnableHud();
    EXPECT_EQ(SettingsView()._LabelSettings.get()->text, ApplicationLanguage::Text_label_settings);
    EXPECT_EQ(SettingsView()._LabelLanguage.get()->text, ApplicationLanguage::Text_label_language);
    EXPECT_EQ(SettingsView()._IconLanguage.get()->texture, "Flag-French");

    Restart();
    EXPECT_EQ(ApplicationLanguage::CurrentLanguage(), "fr");
    Picker().EnableHud();
    EXPECT_FALSE(Widget("UILanguageManager.Language/fr")->interactable) << "restart forgot";
}

TEST_F(SettingsPanelTest, LabelsFollowALanguageChangeWhileThePanelIsOpen) {
    Settings().EnableHud();
    // Called directly, with no button involved, so the open panel has to follow the change itself;
    // nothing reopens it before the checks.
    ApplicationLanguage::ChangeLanguage("de");
    EXPECT_EQ(SettingsView()._LabelSound.get()->text, ApplicationLanguage::Text_label_sound);
    EXPECT_EQ(SettingsView()._LabelMusic.get()->text, ApplicationLanguage::Text_label_music);
    EXPECT_EQ(SettingsView()._IconLanguage.get()->texture, "Flag-German");
}
TEST_F(SettingsPanelTest, ThePickerMarksTheCurrentLanguageAlsoWhenItChangedElsewhere) {
    ApplicationLanguage::ChangeLanguage("ja");
    Picker().EnableHud();
    // No picker button was pressed, so the mark must come from the current language and not from
    // the picker's last choice.
    EXPECT_FALSE(Widget("UILanguageManager.Language/ja")->interactable);
    EXPECT_TRUE(Widget("UILanguageManager.Language/en")->interactable);
}
}  // namespace
