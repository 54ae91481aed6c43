/*
 * Puts the text into the view and runs a real-time countdown coroutine that hides it again. The
 * _IsEnableMessage flag ties the two together: ShowMessage opens the view only when it is down,
 * and Countdown clears the flag and closes it.
 */
#include "app/MessageManager.h"

#include "app/UIMessageManager.h"
#include "engine/sequence/Waits.h"

void MessageManager::ShowMessage(const std::string& text) {
    if (UIMessageManager* view = _UiMessageManager.get()) {
        view->SetText(text);
    }
    _TimeDisable = 1.0f;
    if (!_IsEnableMessage) {
        EnableHud();
        _IsEnableMessage = true;
    }
    // The count always starts from the newest message, so each one is readable for a
    // whole second.
    StopSequence(_Countdown);
    _Countdown = StartSequence(Countdown());
}

Sequence MessageManager::Countdown() {
    while (_TimeDisable > 0.0f) {
        // The unit is taken before the wait: 1.0 becomes 0.0, one second passes, and the loop
        // ends.
        _TimeDisable -= 1.0f;
        co_await WaitForSecondsRealtime(SecondsPerUnit);
    }
    _IsEnableMessage = false;
    DisableHud();
}

void MessageManager::EnableHud() {
    if (UIMessageManager* view = _UiMessageManager.get()) {
        view->EnableHud();
    }
}

void MessageManager::DisableHud() {
    if (UIMessageManager* view = _UiMessageManager.get()) {
        view->DisableHud();
    }
}

std::string MessageManager::ShownMessage() const {
    if (!_IsEnableMessage) {
        return {};
    }
    const UIMessageManager* view = _UiMessageManager.get();
    return view ? view->Text() : std::string();
}
