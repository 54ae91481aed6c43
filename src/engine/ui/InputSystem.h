// InputSystem: gives the running engine its input, for the Input facade, the event
// system and the canvases. The host reads the input (IInput::BeginFrame) before each
// Engine::Frame; this system only hands it out.
#pragma once

#include "engine/IEngineSystem.h"
#include "platform/IInput.h"

class InputSystem : public IEngineSystem {
public:
    static constexpr int SystemOrder = -1000;

    explicit InputSystem(IInput& input) : _Input(input) {}
    int Order() const override { return SystemOrder; }

    IInput& input() const { return _Input; }

private:
    IInput& _Input;
};
