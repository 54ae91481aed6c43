// Component: the base of every script object the engine calls.
//
// Call-back order (the engine guarantees it; write game code against it):
//   1. Awake             once, when the component is added to an object that is active in
//                        the hierarchy, or later when the object first becomes active.
//   2. OnEnable          after Awake, and every time the component becomes active and
//                        enabled again.
//   3. Start             once, before the component's first FixedUpdate or Update, at the
//                        start of the next frame phase after it was enabled.
//   4. FixedUpdate       every fixed step (0.02 s of scaled time; zero or more per frame),
//                        before Update. Physics steps right after the components' FixedUpdate,
//                        then trigger and collision notices are delivered.
//   5. Update            every frame; then timed sequences resume, then tweens advance.
//   6. LateUpdate        every frame after all Updates, sequences and tweens.
//   7. OnDisable         when the component or its object stops being active and enabled,
//                        and before OnDestroy.
//   8. OnDestroy         once, at the end of the frame in which it (or its object) was
//                        destroyed, if Awake ran.
//   Any time:            OnApplicationPause(paused), OnApplicationFocus(focused) to every
//                        active and enabled component; trigger and collision notices.
// Within one phase components are called in the order they were created. A component
// switched on while a phase runs joins it from the next phase on (Start decides first).
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/Object.h"

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;
class Sequence;
struct SequenceHandle;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_GameObject; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return _Enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Timed sequences owned by this component: stopped when it is destroyed, and when its
    // scene unloads unless its object survives scene loads.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

    // Delayed calls of an operation by name. Register the operation first.
    void RegisterInvokable(const std::string& name, std::function<void()> operation);
    void Invoke(const std::string& name, float seconds);
    void InvokeRepeating(const std::string& name, float seconds, float repeatRate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    // Lifecycle, in call order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three per-frame calls mark the phase as unused, so the
    // engine stops calling a component that has nothing to do in it.
    virtual void FixedUpdate() { _UnusedPhases |= kFixedUpdatePhase; }
    virtual void Update() { _UnusedPhases |= kUpdatePhase; }
    virtual void LateUpdate() { _UnusedPhases |= kLateUpdatePhase; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    friend class Engine;
    friend class GameObject;

    // Bits of _UnusedPhases, in the engine's phase order.
    static constexpr unsigned char kFixedUpdatePhase = 1;
    static constexpr unsigned char kUpdatePhase = 2;
    static constexpr unsigned char kLateUpdatePhase = 4;

    GameObject* _GameObject = nullptr;
    bool _Enabled = true;
    bool _Awoken = false;
    bool _Started = false;
    bool _EnableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _Destroyed = false;     // destruction requested
    bool _StartQueued = false;
    unsigned char _UnusedPhases = 0;
    unsigned char _InPhases = 0;     // the engine's phase lists that hold it (same bits)
    unsigned long long _Serial = 0;  // creation order, for the phase lists
    std::unordered_map<std::string, std::function<void()>> _Invokables;
};
