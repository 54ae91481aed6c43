/*
 * Writes the text for _Key into _Text at Start and again on each RefreshLanguage action.
 */
#include "meta/HudLabel.h"

#include "app/ApplicationLanguage.h"
#include "engine/ui/UIText.h"
#include "foundation/ActionManagerExtension.h"

void HudLabel::Refresh() {
    if (UIText* text = _Text.get()) {
        text->text = ApplicationLanguage::GetText(_Key);
    }
}

void HudLabel::Start() {
    Refresh();
    // Kept as a member because OnDestroy hands the same callback to the removal; it captures this,
    // so it must not outlive the label.
    _OnLanguage = [this](const std::any&) { Refresh(); };
    _Registered = ActionManagerExtension::RegisterActionEvent(
                      *this, ActionEnums::ActionID::RefreshLanguage, _OnLanguage) != nullptr;
}

void HudLabel::OnDestroy() {
    if (_Registered) {
        ActionManagerExtension::RemoveActionEvent(*this, ActionEnums::ActionID::RefreshLanguage,
                                                  _OnLanguage);
    }
}
