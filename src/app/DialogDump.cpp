/*
 * Gathers the state of the dialog, message and loading managers into one JSON object, with null
 * wherever the manager is absent or has nothing to show.
 */
#include "app/DialogDump.h"

#include "app/IDialog.h"
#include "app/LoadingManager.h"
#include "app/MessageManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "foundation/ApplicationManager.h"
#include "foundation/TypeName.h"

namespace {
nlohmann::json DialogName() {
    ApplicationManager* app = ApplicationManager::Instance();
    IDialog* open = app ? app->OpenDialog() : nullptr;
    if (!open) {
        return nullptr;
    }
    // typeid is applied to the object and not to the pointer, so a polymorphic dialog is reported
    // under its own class instead of IDialog.
    return DemangledTypeName(typeid(*open));
}

nlohmann::json Message() {
    MessageManager* messages = MessageManager::Instance();
    if (!messages || !messages->_IsEnableMessage) {
        return nullptr;
    }
    return messages->ShownMessage();
}

const char* StateName(LoadingManager::LoadingState state) {
    switch (state) {
        case LoadingManager::LoadingState::Idle:
            return "idle";
        case LoadingManager::LoadingState::FadingIn:
            return "fading-in";
        case LoadingManager::LoadingState::Loading:
            return "loading";
        case LoadingManager::LoadingState::Holding:
            return "holding";
        case LoadingManager::LoadingState::Activating:
            return "activating";
        case LoadingManager::LoadingState::FadingOut:
            return "fading-out";
    }
    // Reached only by a value that matches no enumerator, since each case above returns.
    return "idle";
}

nlohmann::json Loading() {
    LoadingManager* loading = LoadingManager::Instance();
    // Null means there is no loading manager at all, whereas "idle" means there is one at rest.
    if (!loading) {
        return nullptr;
    }
    return StateName(loading->State());
}
}  // namespace

nlohmann::json DialogDump::Dump() {
    return {{"dialog", DialogName()}, {"message", Message()}, {"loading", Loading()}};
}
