// ZIRMessages: the named operations an object of the zig-zag road answers to.
//
// Road objects do not know who reacts to them: a touch sends a message (an operation's
// name and one number) to the first object carrying a tag. Every ZIRMessages component of
// that object that registered the name runs the operation with the number; integer
// operations take the number's whole part. A message nobody answers is logged and dropped.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"

class Engine;

class ZIRMessages : public Component {
public:
    using Operation = std::function<void(float)>;

    // Registers (or replaces) the operation answering `name`.
    void Register(const std::string& name, Operation operation);
    // Runs the operation of `name`; false when this component has none.
    bool Receive(const std::string& name, float parameter);

    // Sends `name` with `parameter` to the first active object tagged `targetTag`.
    // True when some component answered.
    static bool SendMessage(const Engine& engine, const std::string& targetTag,
                            const std::string& name, float parameter);

private:
    std::map<std::string, Operation> _Operations;
};
