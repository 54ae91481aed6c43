/*
 * Applies the stored comfort choices to the running app and to the texts of the scene. Each setter
 * stores its choice in ComfortOptions first, and the apply steps then read it back from there, so
 * start-up and a later switch share one path. Text size needs more care: a ScaledText component on
 * a text's object marks it as enlarged and keeps its original sizes. Update repeats the text pass
 * at intervals to catch texts created since the last one.
 */
#include "app/ComfortSettings.h"

#include <cmath>

#include "app/ApplicationLanguage.h"
#include "app/ScaledText.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UIText.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ApplicationManager.h"
#include "foundation/ComfortOptions.h"
#include "foundation/PlayerData.h"
#include "platform/IPreferenceStore.h"

namespace {
// Rounds to the nearest whole size, halves away from zero: a product of 12.5 gives 13, where a
// plain cast would give 12.
int Larger(int size) {
    return static_cast<int>(std::lround(static_cast<float>(size) * ComfortOptions::LargeTextScale));
}

// Records the original sizes before changing any of them, since Restore has no other source for
// them. The minimum size is saved but not raised, which leaves best fit its full room to shrink.
void Enlarge(UIText& text) {
    auto* mark = text.gameObject().AddComponent<ScaledText>();
    mark->_BaseFontSize = text.fontSize;
    mark->_BaseMinSize = text.minSize;
    mark->_BaseMaxSize = text.maxSize;
    text.fontSize = Larger(text.fontSize);
    text.maxSize = Larger(text.maxSize);
}

// Writes the saved sizes back instead of dividing by the scale, so rounding cannot make a text
// drift over repeated switches. The mark goes last because its values are read first.
void Restore(UIText& text, ScaledText& mark) {
    text.fontSize = mark._BaseFontSize;
    text.minSize = mark._BaseMinSize;
    text.maxSize = mark._BaseMaxSize;
    text.engine().Destroy(mark);
}
}  // namespace

void ComfortSettings::OnSingletonAwake() {
    ApplyAppWide();
    ApplyTextSize();
    _NextTextLook = Time::unscaledTime() + TextLookSeconds;
}

void ComfortSettings::Update() {
    if (Time::unscaledTime() < _NextTextLook) {
        return;
    }
    // Counted from now, not from the missed moment, so one long frame leads to a single look and
    // not to several in a row.
    _NextTextLook = Time::unscaledTime() + TextLookSeconds;
    // The save is read at each look rather than each frame: a switch made through
    // SetLargeText shows at once, one written to the save from elsewhere by the next look.
    if (ComfortOptions::LargeText()) {
        ApplyTextSize();
    }
}

void ComfortSettings::ApplyAppWide() {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        if (app->_Notation != ComfortOptions::Notation()) {
            app->SetNotation(ComfortOptions::Notation());
        }
    }
    Time::SetTargetFrameRate(ComfortOptions::FrameRate());
}

void ComfortSettings::RedrawAmounts() {
    auto* bus = ActionEventDispatcher::Instance();
    if (!bus) {
        return;
    }
    using ActionID = ActionEnums::ActionID;
    // Each listener rewrites its own amounts: the balances, the profit per second, the
    // prices of the buy button and the shop, and every panel with texts of its own.
    bus->PostEvent(ActionID::RefreshUICoins, std::any());
    bus->PostEvent(ActionID::RefreshUICoca, std::any());
    bus->PostEvent(ActionID::UpdateEarningCoins, std::any());
    bus->PostEvent(ActionID::UpdateDiscountBuy, std::any());
    IPreferenceStore* store = PlayerData::Store();
    const int racingLevel = store ? store->GetInt(ApplicationLanguage::RacingLevelKey, 1) : 1;
    bus->PostEvent(ActionID::RefreshLanguage, std::any(racingLevel));
}

void ComfortSettings::SetNotation(NumberText::Notation notation) {
    ComfortOptions::SetNotation(notation);
    // The app object must hold the new notation before the redraw events go out, because the
    // listeners write their amounts in it.
    ApplyAppWide();
    RedrawAmounts();
}

void ComfortSettings::SetReducedMotion(bool on) {
    ComfortOptions::SetReducedMotion(on);
}

void ComfortSettings::SetLargeText(bool on) {
    ComfortOptions::SetLargeText(on);
    ApplyTextSize();
}

void ComfortSettings::SetBatterySaver(bool on) {
    ComfortOptions::SetBatterySaver(on);
    ApplyAppWide();
}

void ComfortSettings::ApplyTextSize() {
    const bool large = ComfortOptions::LargeText();
    for (UIText* text : engine().FindObjectsOfType<UIText>(true)) {
        // The mark makes this pass repeatable: a text already enlarged is skipped, otherwise each
        // look would enlarge it again.
        auto* mark = text->gameObject().GetComponent<ScaledText>();
        if (large && !mark) {
            Enlarge(*text);
        } else if (!large && mark) {
            Restore(*text, *mark);
        }
    }
}

nlohmann::json ComfortSettings::Dump() {
    return {{"notation", NumberText::NotationName(ComfortOptions::Notation())},
            {"reducedMotion", ComfortOptions::ReducedMotion()},
            {"textSize", ComfortOptions::LargeText() ? "large" : "normal"},
            {"frameRate", ComfortOptions::FrameRate()}};
}
