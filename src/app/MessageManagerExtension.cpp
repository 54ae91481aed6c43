/*
 * Forwards the text to the awake manager's ShowMessage, which restarts the one-second count.
 */
#include "app/MessageManagerExtension.h"

#include "app/MessageManager.h"

void MessageManagerExtension::ShowMessage(const Component&, const std::string& message) {
    if (MessageManager* manager = MessageManager::InstanceAwake()) {
        manager->ShowMessage(message);
    }
}
