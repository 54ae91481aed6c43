/*
 * Links a component to its object's transform and engine, and turns changes of the enabled flag
 * into the engine's enable and disable calls.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

Component::~Component() = default;

Transform& Component::transform() const {
    return _GameObject->transform();
}

Engine& Component::engine() const {
    return _GameObject->engine();
}

bool Component::isActiveAndEnabled() const {
    return _Enabled && !_Destroyed && _GameObject && _GameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_Enabled == enabled) {
        return;
    }
    // Must be set before the engine call, since AwakeAndEnable returns early while the flag is
    // off.
    _Enabled = enabled;
    if (!_GameObject || !_GameObject->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        engine().AwakeAndEnable(*this);
    } else {
        engine().DisableComponent(*this);
    }
}
