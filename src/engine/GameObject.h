// GameObject: a named thing in a scene, with a transform and components.
// Objects are created and owned by the Engine; destroy them with Engine::Destroy, which
// takes effect at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class Engine;

class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name, int sceneHandle);
    ~GameObject() override;

    const std::string& name() const { return _Name; }
    void SetName(std::string name) { _Name = std::move(name); }
    const std::string& tag() const { return _Tag; }
    void SetTag(std::string tag) { _Tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _Tag == tag; }
    int layer = 0;

    Transform& transform() { return _Transform; }
    const Transform& transform() const { return _Transform; }
    Engine& engine() const { return _Engine; }
    // Handle of the scene the object belongs to (Engine::PersistentSceneHandle when it
    // survives scene loads).
    int sceneHandle() const { return _SceneHandle; }

    bool activeSelf() const { return _ActiveSelf; }
    bool activeInHierarchy() const { return _ActiveInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _Destroyed; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const TypeLookup& known : _Lookups) {
            if (known.type == type) {
                return static_cast<T*>(known.found);
            }
        }
        T* found = nullptr;
        for (const auto& c : _Components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        }
        _Lookups.push_back({type, const_cast<void*>(static_cast<const void*>(found))});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _Components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : _Transform.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_Transform; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _Components; }

private:
    friend class Engine;
    friend class Component;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (T* t : GetComponents<T>()) {
            out.push_back(t);
        }
        for (Transform* child : _Transform.children()) {
            child->gameObject().CollectInChildren<T>(out, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> component);
    // The component list changed: every remembered look-up is stale.
    void ForgetLookups() { _Lookups.clear(); }
    // Runs Awake/OnEnable or OnDisable through this object and its children after the
    // hierarchy's active state changed.
    void PropagateActivation(bool nowActive);
    // Recomputes the cached hierarchy flag of this object and its children after its own
    // flag or its parent changed.
    void RefreshActiveInHierarchy();

    Engine& _Engine;
    std::string _Name;
    std::string _Tag = "Untagged";
    int _SceneHandle;
    bool _ActiveSelf = true;
    // Kept up to date on every flag or parent change: asked for by every component of
    // every phase of every frame, it must not walk the parent chain.
    bool _ActiveInHierarchy = true;
    bool _Destroyed = false;
    Transform _Transform{*this};
    std::vector<std::unique_ptr<Component>> _Components;
    // GetComponent's answers (also "none") per asked type, until the component list next
    // changes: the interface asks every object for its canvas, groups and lists on every
    // touched frame, and a dynamic_cast through the list costs many times a pointer compare.
    struct TypeLookup {
        const std::type_info* type;
        void* found;
    };
    mutable std::vector<TypeLookup> _Lookups;
};

template <class T>
T* Component::GetComponent() const {
    return _GameObject->GetComponent<T>();
}
