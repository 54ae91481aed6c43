/*
 * Delivers a named call in two steps: SendMessage finds the tagged object, then Receive on each of
 * its components looks the name up in that component's own map.
 */
#include "zigzag/ZIRMessages.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void ZIRMessages::Register(const std::string& name, Operation operation) {
    _Operations[name] = std::move(operation);
}

bool ZIRMessages::Receive(const std::string& name, float parameter) {
    auto found = _Operations.find(name);
    if (found == _Operations.end()) {
        return false;
    }
    // The operation may destroy this component's object; keep the callable alive.
    Operation operation = found->second;
    // Runs the copy, so an operation that replaces its own entry through Register is also
    // harmless.
    operation(parameter);
    return true;
}

bool ZIRMessages::SendMessage(const Engine& engine, const std::string& targetTag,
                              const std::string& name, float parameter) {
    GameObject* target = engine.FindWithTag(targetTag);
    if (!target || target->IsDestroyed()) {
        Log::Info("[Zigzag] No object tagged \"" + targetTag + "\" for \"" + name + "\"");
        return false;
    }
    bool answered = false;
    for (ZIRMessages* receiver : target->GetComponents<ZIRMessages>()) {
        // Receive stands left of `||` so that it runs for every component; the other way round,
        // the first answer would short-circuit the rest.
        answered = receiver->Receive(name, parameter) || answered;
    }
    if (!answered) {
        Log::Info("[Zigzag] \"" + targetTag + "\" has no operation \"" + name + "\"");
    }
    return answered;
}
