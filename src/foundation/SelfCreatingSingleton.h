// SelfCreatingSingleton<T>: a base whose instance is found in the scene on first use, or
// made there when the scene has none (the swing challenge's screen fader).
//
// A made instance belongs to the scene that was running when it was made: leaving that
// scene destroys it, and the next use finds or makes one in the new scene.
#pragma once

#include <mutex>
#include <string>

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "foundation/TypeName.h"

template <class T>
class SelfCreatingSingleton : public Component {
public:
    static T* Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (T* known = _instance.get()) {
            return known;
        }
        Engine* engine = Engine::Current();
        if (!engine) {
            return nullptr;
        }
        auto found = engine->template FindObjectsOfType<T>();
        if (found.size() > 1) {
            _instance = found.front();
            Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 "
                "singleton! Reopening the scene might fix it.");
            return _instance.get();
        }
        if (found.empty()) {
            GameObject& holder = engine->CreateObject("(singleton) " + TypeNameOf<T>());
            _instance = holder.AddComponent<T>();
            Log::Info("[Singleton] An instance of " + TypeNameOf<T>() +
                      " is needed in the scene, so '" + holder.name() + "' was created.");
            return _instance.get();
        }
        _instance = found.front();
        Log::Info("[Singleton] Using instance already created: " +
                  found.front()->gameObject().name());
        return _instance.get();
    }

protected:
    static inline Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
};
