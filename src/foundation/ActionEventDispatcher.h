// ActionEventDispatcher: the board scene's event bus. Any component registers a callback
// for a game action, removes it again, or posts the action with an optional parameter,
// which calls every registered callback at once, in registration order, on the posting
// thread. Registrations live with the scene: listeners register when they start and
// remove their callbacks when they are destroyed.
#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "foundation/ActionCallback.h"
#include "foundation/ActionEnums.h"
#include "foundation/Singleton.h"

class ActionEventDispatcher : public Singleton<ActionEventDispatcher> {
public:
    using CallbackList = std::vector<ActionCallback>;  // empty: no list

    std::map<std::string, CallbackList> _PoolEvent;
    CallbackList paramOut;

    ActionEventDispatcher& RegisterEvent(ActionEnums::ActionID actionID,
                                         const ActionCallback& action);
    ActionEventDispatcher& RemoveEvent(ActionEnums::ActionID actionID,
                                       const ActionCallback& action);
    // A callback that registers or removes during a post changes later posts only.
    ActionEventDispatcher& PostEvent(ActionEnums::ActionID actionID,
                                     const std::any& param = std::any());
    ActionEventDispatcher& Clear();

private:
    // The key of an action; false (with an error line) for a value outside the enumeration.
    static bool KeyOf(ActionEnums::ActionID actionID, std::string& key);
};
