/*
 * Wraps a panel's refresh function in one event callback and keeps that callback, because removing
 * it from the bus needs it again.
 */
#include "app/LanguageListener.h"

#include <utility>

#include "foundation/ActionEventDispatcher.h"

bool LanguageListener::Listen(std::function<void()> refresh) {
    // Ends an earlier subscription first: _Callback is overwritten below, and the old one could
    // then no longer be removed.
    Stop();
    auto* bus = ActionEventDispatcher::Instance();
    if (!bus) {
        return false;
    }
    _Callback = [refresh = std::move(refresh)](const std::any&) { refresh(); };
    bus->RegisterEvent(ActionEnums::ActionID::RefreshLanguage, _Callback);
    _Listening = true;
    return true;
}

void LanguageListener::Stop() {
    if (!_Listening) {
        return;
    }
    _Listening = false;
    if (auto* bus = ActionEventDispatcher::Instance()) {
        bus->RemoveEvent(ActionEnums::ActionID::RefreshLanguage, _Callback);
    }
}
