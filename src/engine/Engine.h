// Engine: the host every game object lives in.
//
// Sections
//   1. Construction and the running engine (Engine::Current)
//   2. Objects: create, destroy (end of frame), survive scene loads, find
//   3. Services: scenes, time, tweens, sequences, clock, random, preference store, systems
//   4. The frame
//   5. App events: pause, focus
//
// One frame, in order (Frame()):
//   time advances → systems BeginFrame (interface events) → pending Start calls →
//   fixed steps: [FixedUpdate → sequences waiting for a fixed step → systems FixedStep
//   (physics, contact notices)] × n → pending Start calls → Update → sequences resume →
//   tweens advance → LateUpdate → systems Render → end of frame: sequences waiting for it,
//   destruction, scene switch, background loads advance → systems EndFrame.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "engine/IEngineSystem.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "platform/IPreferenceStore.h"

class IClock;
class IRandom;
class TweenManager;
class SequenceScheduler;

class Engine {
public:
    static constexpr int PersistentSceneHandle = -1;

    struct Services {
        IClock* clock = nullptr;
        IRandom* random = nullptr;
        IPreferenceStore* prefs = nullptr;
    };

    // 1. Construction. The newest living engine is the current one.
    explicit Engine(Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine* Current();

    // 2. Objects.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(GameObject* object) {
        if (object) {
            Destroy(*object);
        }
    }
    void Destroy(Component& component);
    // A root object that survives scene loads; children go with their root.
    void DontDestroyOnLoad(GameObject& object);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _Objects; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const TypedComponent& entry : ComponentsOfType<T>()) {
            const Component* c = entry.component;
            if (!c->_Destroyed && (includeInactive || c->isActiveAndEnabled())) {
                return static_cast<T*>(entry.typed);
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypedComponent& entry : ComponentsOfType<T>()) {
            const Component* c = entry.component;
            if (!c->_Destroyed && (includeInactive || c->isActiveAndEnabled())) {
                out.push_back(static_cast<T*>(entry.typed));
            }
        }
        return out;
    }
    // Active objects only, as a finger could see them.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;

    // 3. Services.
    SceneManager& scenes() { return _Scenes; }
    TimeState& time() { return _Time; }
    const TimeState& time() const { return _Time; }
    TweenManager& tweens() { return *_Tweens; }
    SequenceScheduler& sequences() { return *_Sequences; }
    IClock& clock() const { return *_Services.clock; }
    IRandom& random() const { return *_Services.random; }
    IPreferenceStore& prefs() const { return *_Services.prefs; }
    bool HasClock() const { return _Services.clock != nullptr; }
    bool HasRandom() const { return _Services.random != nullptr; }
    bool HasPrefs() const { return _Services.prefs != nullptr; }

    // Systems are not owned; they must outlive their registration.
    void AddSystem(IEngineSystem& system);
    void RemoveSystem(IEngineSystem& system);
    template <class T>
    T* GetSystem() const {
        const std::type_info* type = &typeid(T);
        for (const FoundSystem& known : _FoundSystems) {
            if (known.type == type) {
                return static_cast<T*>(known.typed);
            }
        }
        T* found = nullptr;
        for (IEngineSystem* s : _Systems) {
            if (auto* t = dynamic_cast<T*>(s)) {
                found = t;
                break;
            }
        }
        _FoundSystems.push_back({type, found});
        return found;
    }

    // 4. The frame. `unscaledDelta` is the real time since the previous frame.
    void Frame(float unscaledDelta);
    // Destroys every object now (OnDisable, OnDestroy), as at the end of the process.
    void Shutdown();

    // 5. App events, to every active and enabled component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Runs `f`; a refused preference write inside it is logged and the game goes on.
    template <class F>
    void Guarded(F&& f) {
        try {
            f();
        } catch (const PreferenceStoreError& e) {
            ReportStoreError(e);
        }
    }

    // Engine-internal steps used by GameObject and SceneManager.
    void AwakeAndEnable(Component& c);
    void DisableComponent(Component& c);
    void Register(Component& c);
    void DestroySceneObjects(int sceneHandle);

private:
    // A component of some asked-for type, as that type.
    struct TypedComponent {
        Component* component;
        void* typed;
    };
    // Every registered component of a type, in creation order, worked out again only after
    // a component was added or removed: the interface asks for the canvases and the
    // cameras several times a frame.
    struct TypeList {
        const std::type_info* type = nullptr;
        unsigned long long registryVersion = 0;
        std::vector<TypedComponent> entries;
    };
    template <class T>
    const std::vector<TypedComponent>& ComponentsOfType() const {
        const std::type_info* type = &typeid(T);
        TypeList* list = nullptr;
        for (TypeList& known : _TypeLists) {
            if (known.type == type) {
                list = &known;
                break;
            }
        }
        if (!list) {
            list = &_TypeLists.emplace_back();
            list->type = type;
            list->registryVersion = _RegistryVersion - 1;
        }
        if (list->registryVersion != _RegistryVersion) {
            list->registryVersion = _RegistryVersion;
            list->entries.clear();
            for (Component* c : _Components) {
                if (auto* t = dynamic_cast<T*>(c)) {
                    list->entries.push_back({c, const_cast<void*>(static_cast<const void*>(t))});
                }
            }
        }
        return list->entries;
    }

    void ReportStoreError(const PreferenceStoreError& e);
    void RunPendingStarts();
    void RunFixedSteps();
    template <class F>
    void ForEachLive(F&& f);
    // Calls `f` on every system registered when the walk began, also on one that leaves
    // during it, and on none that joins during it.
    template <class F>
    void ForEachSystem(F&& f);
    // One of the per-frame phases: only the components that still use it are visited.
    template <class F>
    void ForEachInPhase(int phase, F&& f);
    void JoinPhases(Component& c);
    // Component::isActiveAndEnabled, seen inline by the phase walks.
    static bool Runs(const Component& c) {
        return c._Enabled && !c._Destroyed && c._GameObject && c._GameObject->activeInHierarchy();
    }
    void TakeArrivals(int phase);
    void EndOfFrame();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void CompactRegistry();

    Services _Services;
    Engine* _Previous = nullptr;
    SceneManager _Scenes{*this};
    TimeState _Time;
    float _FixedAccumulator = 0.0f;
    std::unique_ptr<TweenManager> _Tweens;
    std::unique_ptr<SequenceScheduler> _Sequences;
    std::vector<IEngineSystem*> _Systems;
    // GetSystem's answers (also "none") by asked-for type, until a system joins or leaves:
    // input, audio and drawing are asked for many times a frame, each ask a chain of casts.
    struct FoundSystem {
        const std::type_info* type;
        void* typed;
    };
    mutable std::vector<FoundSystem> _FoundSystems;
    std::vector<std::unique_ptr<GameObject>> _Objects;
    std::vector<Component*> _Components;  // creation order; null where removed
    // Per phase (fixed update, update, late update): the enabled components, in creation
    // order, that have not shown they do nothing in it. Components enabled meanwhile wait
    // in the arrivals until the phase's next walk.
    static constexpr int kPhaseCount = 3;
    std::vector<Component*> _PhaseMembers[kPhaseCount];
    std::vector<Component*> _PhaseArrivals[kPhaseCount];
    unsigned long long _NextSerial = 0;
    std::vector<Component*> _PendingStart;
    std::vector<GameObject*> _DestroyQueue;
    std::vector<Component*> _ComponentDestroyQueue;
    bool _RegistryDirty = false;
    // Moves on whenever _Components gains or loses an entry.
    unsigned long long _RegistryVersion = 1;
    // A deque: lists handed out stay where they are while new types are added.
    mutable std::deque<TypeList> _TypeLists;
    // Above zero while a phase walks the component lists: they are compacted (and dead
    // components freed) only once no walk holds pointers into them.
    int _Walking = 0;
};
