// MessageManagerExtension: the front door for the short pop-up messages. Without a
// message manager in the scene the message is dropped silently. The calling component
// is not used.
#pragma once

#include <string>

class Component;

class MessageManagerExtension {
public:
    static void ShowMessage(const Component& caller, const std::string& message);
};
