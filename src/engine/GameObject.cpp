#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/sequence/SequenceScheduler.h"

GameObject::GameObject(Engine& engine, std::string name, int sceneHandle)
    : _Engine(engine), _Name(std::move(name)), _SceneHandle(sceneHandle) {}

GameObject::~GameObject() {
    // Children are destroyed by the engine before their parent; only unlink here.
    for (Transform* child : _Transform._Children) {
        child->_Parent = nullptr;
        child->ForgetWorldRotationHereAndBelow();
    }
    _Transform.DetachFromParent();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _Transform.parent();
    const bool active = _ActiveSelf && (!parent || parent->gameObject()._ActiveInHierarchy);
    if (active == _ActiveInHierarchy) {
        return;  // the children's flags already follow this one
    }
    _ActiveInHierarchy = active;
    for (Transform* child : _Transform.children()) {
        child->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (_ActiveSelf == active) {
        return;
    }
    bool wasActive = activeInHierarchy();
    _ActiveSelf = active;
    RefreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) {
        PropagateActivation(nowActive);
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loops: call-backs may add components or children.
    for (size_t i = 0; i < _Components.size(); ++i) {
        Component& c = *_Components[i];
        if (c._Destroyed) {
            continue;
        }
        if (nowActive) {
            _Engine.AwakeAndEnable(c);
        } else {
            _Engine.DisableComponent(c);
            // An object switched off drops its timed sequences; switching it on does not revive
            // them.
            _Engine.sequences().StopSequencesOf(c);
        }
    }
    auto children = _Transform.children();
    for (Transform* child : children) {
        // A child with its own flag off neither wakes nor sleeps with its parent.
        if (child->gameObject()._ActiveSelf) {
            child->gameObject().PropagateActivation(nowActive);
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._GameObject = this;
    _Components.push_back(std::move(component));
    ForgetLookups();
    _Engine.Register(c);
    if (activeInHierarchy()) {
        _Engine.AwakeAndEnable(c);
    }
}
