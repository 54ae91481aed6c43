// Singleton<T>: the base of a manager with one well-known instance, per scene or, with
// _IsPersistent, per process.
//
// At creation (Awake): a second copy, while another instance lives, disables itself and
// destroys its object; nothing else of it runs. The kept instance becomes Instance(), is
// marked to survive scene loads when persistent, logs that it is ready, and then runs
// OnSingletonAwake(). At destruction the kept instance runs OnSingletonDestroy() and is
// forgotten; a copy that destroyed itself never touches the instance it lost to.
//
// Instance() only ever answers a living object: the reference behind it lapses with its
// object, so a test that ends its engine leaves no instance behind for the next.
#pragma once

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "foundation/TypeName.h"

template <class T>
class Singleton : public Component {
public:
    bool _IsPersistent = false;

    // The current instance, or null.
    static T* Instance() { return _Instance.get(); }
    // The current instance; when none is known yet, the first active T of the running
    // engine's objects, which then becomes the instance. Null when there is none.
    static T* InstanceAwake() {
        if (T* known = _Instance.get()) {
            return known;
        }
        Engine* engine = Engine::Current();
        if (!engine) {
            return nullptr;
        }
        T* found = engine->FindObjectOfType<T>();
        _Instance = found;
        return found;
    }

protected:
    void Awake() final {
        T* self = static_cast<T*>(this);
        T* current = _Instance.get();
        if (current && current != self) {
            _IsDuplicate = true;
            SetEnabled(false);
            engine().Destroy(gameObject());
            return;
        }
        _Instance = self;
        if (_IsPersistent) {
            engine().DontDestroyOnLoad(gameObject());
        }
        Log::Info("[Singleton] " + TypeNameOf<T>() + " is ready.");
        OnSingletonAwake();
    }

    void OnDestroy() final {
        if (_IsDuplicate) {
            return;
        }
        OnSingletonDestroy();
        if (_Instance.get() == static_cast<T*>(this)) {
            _Instance.reset();
        }
    }

    // The manager's own creation and destruction steps.
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonDestroy() {}

    bool IsDuplicate() const { return _IsDuplicate; }

private:
    static inline Ref<T> _Instance;
    bool _IsDuplicate = false;
};
