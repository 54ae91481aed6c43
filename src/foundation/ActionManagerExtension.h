// ActionManagerExtension: the three short calls through which any component reaches the
// scene's event bus. The calling component itself is not used. Without a dispatcher in
// the scene each logs an error and returns null.
#pragma once

#include <any>

#include "foundation/ActionCallback.h"
#include "foundation/ActionEnums.h"

class ActionEventDispatcher;
class Component;

class ActionManagerExtension {
public:
    static ActionEventDispatcher* RegisterActionEvent(const Component& caller,
                                                      ActionEnums::ActionID actionID,
                                                      const ActionCallback& callback);
    static ActionEventDispatcher* RemoveActionEvent(const Component& caller,
                                                    ActionEnums::ActionID actionID,
                                                    const ActionCallback& callback);
    static ActionEventDispatcher* PostActionEvent(const Component& caller,
                                                  ActionEnums::ActionID actionID,
                                                  const std::any& param = std::any());
};
