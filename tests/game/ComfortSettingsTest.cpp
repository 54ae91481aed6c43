// The larger text size in a running scene: a switch through the settings sizes every text
// at once, a text made later is caught by the next look, and a choice written to the save
// from elsewhere is taken up by the next look, whichever way it goes.
#include "app/ComfortSettings.h"

#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "app/ScaledText.h"
#include "engine/GameObject.h"
#include "engine/ui/UIText.h"
#include "foundation/ComfortOptions.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kNormalSize = 40;
const int kLargeSize = static_cast<int>(kNormalSize * ComfortOptions::LargeTextScale);

class ComfortSettingsTest : public FoundationTest {
protected:
    ComfortSettingsTest() {
        comfort = engine->CreateObject("comfort").AddComponent<ComfortSettings>();
        first = &MakeText("first");
        Frames(1);
    }

    UIText& MakeText(const char* name) {
        UIText* text = engine->CreateObject(name).AddComponent<UIText>();
        text->fontSize = kNormalSize;
        text->maxSize = kNormalSize;
        return *text;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Frame(kFrame);
        }
    }
    // Enough frames for one look whatever the phase of the half-second timer.
    void UntilTheNextLook() {
        Frames(static_cast<int>(ComfortSettings::TextLookSeconds / kFrame) + 2);
    }

    ComfortSettings* comfort = nullptr;
    UIText* first = nullptr;
};

TEST_F(ComfortSettingsTest, ASwitchThroughTheSettingsSizesEveryTextAtOnce) {
    ASSERT_EQ(first->fontSize, kNormalSize);
    comfort->SetLargeText(true);
    EXPECT_EQ(first->fontSize, kLargeSize);
    EXPECT_EQ(first->maxSize, kLargeSize);

    comfort->SetLargeText(false);
    EXPECT_EQ(first->fontSize, kNormalSize);
    EXPECT_EQ(first->maxSize, kNormalSize);
}

TEST_F(ComfortSettingsTest, ATextMadeLaterIsEnlargedByTheNextLookAndOnlyOnce) {
    comfort->SetLargeText(true);
    Frames(3);
    UIText& later = MakeText("later");
    UntilTheNextLook();
    EXPECT_EQ(later.fontSize, kLargeSize);
    UntilTheNextLook();
    EXPECT_EQ(later.fontSize, kLargeSize) << "a look must not enlarge a text twice";
    EXPECT_EQ(first->fontSize, kLargeSize);
}

TEST_F(ComfortSettingsTest, AChoiceWrittenToTheSaveElsewhereIsTakenUpByTheNextLook) {
    // Long after the scene started, with the normal size, so no look has been due.
    UntilTheNextLook();
    UntilTheNextLook();
    ComfortOptions::SetLargeText(true);
    UIText& later = MakeText("later");
    UntilTheNextLook();
    EXPECT_EQ(later.fontSize, kLargeSize);
    EXPECT_EQ(first->fontSize, kLargeSize);
    EXPECT_NE(later.gameObject().GetComponent<ScaledText>(), nullptr);

    // Switched back through the settings: the texts return to their own sizes and the
    // looks stop enlarging.
    comfort->SetLargeText(false);
    UIText& after = MakeText("after");
    UntilTheNextLook();
    EXPECT_EQ(later.fontSize, kNormalSize);
    EXPECT_EQ(after.fontSize, kNormalSize);
}

}  // namespace
