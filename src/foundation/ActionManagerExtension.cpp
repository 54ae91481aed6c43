/*
 * Forwards register, remove and post to the dispatcher, looked up anew on each call, and hands
 * back its address so that callers can chain further calls or test for null.
 */
#include "foundation/ActionManagerExtension.h"

#include "base/Log.h"
#include "foundation/ActionEventDispatcher.h"

namespace {
ActionEventDispatcher* Dispatcher() {
    // The one place that handles an absent dispatcher: it logs and returns null, which the three
    // calls pass on.
    ActionEventDispatcher* dispatcher = ActionEventDispatcher::InstanceAwake();
    if (!dispatcher) {
        Log::Error("[Action Event] Action Event Dispatcher Is Null!");
    }
    return dispatcher;
}
}  // namespace

ActionEventDispatcher* ActionManagerExtension::RegisterActionEvent(const Component&,
                                                                   ActionEnums::ActionID actionID,
                                                                   const ActionCallback& callback) {
    ActionEventDispatcher* dispatcher = Dispatcher();
    // Non-null tells only that a dispatcher exists; for an id outside the enumeration it logs an
    // error, registers nothing and still returns itself.
    return dispatcher ? &dispatcher->RegisterEvent(actionID, callback) : nullptr;
}

ActionEventDispatcher* ActionManagerExtension::RemoveActionEvent(const Component&,
                                                                 ActionEnums::ActionID actionID,
                                                                 const ActionCallback& callback) {
    ActionEventDispatcher* dispatcher = Dispatcher();
    return dispatcher ? &dispatcher->RemoveEvent(actionID, callback) : nullptr;
}

ActionEventDispatcher* ActionManagerExtension::PostActionEvent(const Component&,
                                                               ActionEnums::ActionID actionID,
                                                               const std::any& param) {
    ActionEventDispatcher* dispatcher = Dispatcher();
    return dispatcher ? &dispatcher->PostEvent(actionID, param) : nullptr;
}
