/*
 * Owns the game objects and runs the frame: clock, starts, fixed steps, updates, sequences,
 * tweens, late updates, rendering, then destruction. AwakeAndEnable queues a component's Start and
 * puts it in the arrivals of its phases, from which the next walk of a phase merges it in creation
 * order. Destroy just queues; EndOfFrame marks the objects dead through DestroyNow, and
 * CompactRegistry then frees them. Unloading a scene marks its objects at once. The _Walking count
 * holds compaction back while a walk still uses the component lists.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <array>

#include "base/Log.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/tween/TweenManager.h"

namespace {
Engine* g_Current = nullptr;
// Absorbs float rounding: an accumulator of 0.019995 still earns a step of 0.02 instead of
// slipping to the next frame.
constexpr float kFixedEpsilon = 1e-5f;
// A phase index is also the shift of its bit in _UnusedPhases and _InPhases: 1u << 2 is 4,
// Component's kLateUpdatePhase. Renumber both together.
constexpr int kFixedUpdateIndex = 0;
constexpr int kUpdateIndex = 1;
constexpr int kLateUpdateIndex = 2;

// Counts a walk over the component lists for as long as it lives.
class WalkScope {
public:
    explicit WalkScope(int& depth) : _Depth(depth) { ++_Depth; }
    // Counting down in the destructor keeps the depth right when a walk is left early; nested
    // walks add up.
    ~WalkScope() { --_Depth; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    int& _Depth;
};
}  // namespace

// ---------------------------------------------------------------------------
// 1. Construction
// ---------------------------------------------------------------------------

Engine::Engine(Services services)
    : _Services(services),
      _Previous(g_Current),
      _Tweens(std::make_unique<TweenManager>(*this)),
      _Sequences(std::make_unique<SequenceScheduler>(*this)) {
    // _Previous has already saved the engine displaced here, so the destructor can put it back.
    g_Current = this;
}

Engine::~Engine() {
    Engine* previous = g_Current;
    // Call-backs that run during teardown and ask for the current engine must get this one.
    g_Current = this;
    // Runs before tweens and sequences are stopped, so OnDestroy call-backs still find both in
    // place.
    Shutdown();
    _Tweens->KillAll();
    _Sequences->StopAll();
    // If this engine was the current one, the engine it displaced returns; otherwise the current
    // one stays.
    g_Current = previous == this ? _Previous : previous;
}

Engine* Engine::Current() {
    return g_Current;
}

// ---------------------------------------------------------------------------
// 2. Objects
// ---------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    // A child joins the scene of its parent's root, so a child created under a persistent object
    // is persistent too.
    int handle = parent ? parent->root()->gameObject().sceneHandle() : _Scenes.CurrentHandle();
    auto object = std::make_unique<GameObject>(*this, std::move(name), handle);
    GameObject& ref = *object;
    _Objects.push_back(std::move(object));
    if (parent) {
        ref.transform().SetParent(parent, false);
    }
    return ref;
}

void Engine::Destroy(GameObject& object) {
    if (object._Destroyed) {
        return;
    }
    // The object stays findable and keeps getting its calls until the end of the frame. It may be
    // queued twice, because _Destroyed is set later; DestroyNow ignores the second entry.
    _DestroyQueue.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component._Destroyed) {
        return;
    }
    _ComponentDestroyQueue.push_back(&component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Marks the root, since DestroySceneObjects compares the scene handles of roots alone; the
    // whole tree survives with it.
    object.transform().root()->gameObject()._SceneHandle = PersistentSceneHandle;
}

// Scans in creation order, so the oldest active object wins when names repeat.
GameObject* Engine::Find(const std::string& name) const {
    for (const auto& o : _Objects) {
        if (!o->_Destroyed && o->name() == name && o->activeInHierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (const auto& o : _Objects) {
        if (!o->_Destroyed && o->tag() == tag && o->activeInHierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : _Objects) {
        if (!o->_Destroyed && o->tag() == tag && o->activeInHierarchy()) {
            out.push_back(o.get());
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Component lifecycle
// ---------------------------------------------------------------------------

void Engine::Register(Component& c) {
    // Serials only grow, so sorting by them restores creation order whatever the order of
    // enabling.
    c._Serial = ++_NextSerial;
    _Components.push_back(&c);
    ++_RegistryVersion;
}

void Engine::JoinPhases(Component& c) {
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        const unsigned char bit = static_cast<unsigned char>(1u << phase);
        // The _InPhases bit prevents a double entry when a component is switched off and on again
        // before the next walk has dropped it.
        if ((c._UnusedPhases & bit) == 0 && (c._InPhases & bit) == 0) {
            c._InPhases |= bit;
            // Goes to the arrivals because the member list may be in the middle of a walk, which
            // an insertion would upset.
            _PhaseArrivals[phase].push_back(&c);
        }
    }
}

void Engine::TakeArrivals(int phase) {
    std::vector<Component*>& arrivals = _PhaseArrivals[phase];
    if (arrivals.empty()) {
        return;
    }
    auto bySerial = [](const Component* a, const Component* b) { return a->_Serial < b->_Serial; };
    std::vector<Component*>& members = _PhaseMembers[phase];
    std::sort(arrivals.begin(), arrivals.end(), bySerial);
    // Marks where the old members end, as an offset because the insert may move the storage.
    // Members 2, 5, 9 with arrivals 7, 3 become 2, 5, 9, 3, 7, and the merge from offset 3 gives
    // 2, 3, 5, 7, 9.
    const auto middle = static_cast<std::ptrdiff_t>(members.size());
    members.insert(members.end(), arrivals.begin(), arrivals.end());
    arrivals.clear();
    std::inplace_merge(members.begin(), members.begin() + middle, members.end(), bySerial);
}

void Engine::AwakeAndEnable(Component& c) {
    if (c._Destroyed) {
        return;
    }
    if (!c._Awoken) {
        // Set before the call, so an activation from inside Awake cannot run Awake again.
        c._Awoken = true;
        Guarded([&] { c.Awake(); });
    }
    // Awake may have switched the object or the component off.
    if (!c._Enabled || c._EnableCalled || c._Destroyed || !c.gameObject().activeInHierarchy()) {
        return;
    }
    // Set before OnEnable, so a component that switches itself off in there still gets its
    // OnDisable.
    c._EnableCalled = true;
    JoinPhases(c);
    Guarded([&] { c.OnEnable(); });
    if (!c._Started && !c._StartQueued) {
        c._StartQueued = true;
        _PendingStart.push_back(&c);
    }
}

// Acts only after an OnEnable, which keeps the two calls paired. The component stays in its phase
// lists until their next walk drops it.
void Engine::DisableComponent(Component& c) {
    if (!c._EnableCalled) {
        return;
    }
    c._EnableCalled = false;
    Guarded([&] { c.OnDisable(); });
}

void Engine::RunPendingStarts() {
    // Start may create components whose own Start must also run before their first update.
    while (!_PendingStart.empty()) {
        std::vector<Component*> batch;
        // Swapping the queue out lets Start append new entries without disturbing this loop; the
        // outer loop picks them up.
        batch.swap(_PendingStart);
        for (Component* c : batch) {
            // Cleared even if Start is skipped below, otherwise AwakeAndEnable could not queue the
            // component again.
            c->_StartQueued = false;
            if (c->_Started || !c->isActiveAndEnabled()) {
                continue;  // re-queued by its next OnEnable
            }
            c->_Started = true;
            Guarded([&] { c->Start(); });
        }
    }
}

template <class F>
void Engine::ForEachLive(F&& f) {
    // Components created during the call-backs wait for the next ones.
    WalkScope walking(_Walking);
    // The count is fixed up front and the list is read by index, because a call-back may register
    // components and make the vector reallocate.
    const size_t n = _Components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _Components[i];
        if (c && c->_Started && c->isActiveAndEnabled()) {
            Guarded([&] { f(*c); });
        }
    }
}

template <class F>
void Engine::ForEachSystem(F&& f) {
    // A frame walks the systems five times; a copy on the stack spares an allocation each.
    constexpr size_t kOnStack = 16;
    // Either branch walks a copy, so a system added or removed during the calls affects the next
    // walk, not this one.
    if (_Systems.size() > kOnStack) {
        for (IEngineSystem* s : std::vector<IEngineSystem*>(_Systems)) {
            f(*s);
        }
        return;
    }
    std::array<IEngineSystem*, kOnStack> snapshot{};
    const size_t count = _Systems.size();
    std::copy(_Systems.begin(), _Systems.end(), snapshot.begin());
    for (size_t i = 0; i < count; ++i) {
        f(*snapshot[i]);
    }
}

template <class F>
void Engine::ForEachInPhase(int phase, F&& f) {
    const unsigned char bit = static_cast<unsigned char>(1u << phase);
    TakeArrivals(phase);
    // While this lives, CompactRegistry frees nothing, so a component destroyed by a call-back
    // remains valid memory for the rest of the walk.
    WalkScope walking(_Walking);
    std::vector<Component*>& members = _PhaseMembers[phase];
    // Components enabled during the phase wait in the arrivals for the next walk. The list
    // is compacted in place as it is walked, dropping the components switched off and
    // those whose base call-back marked the phase unused.
    size_t kept = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        Component* c = members[i];
        if ((c->_UnusedPhases & bit) != 0 || !c->_EnableCalled) {
            // Without clearing the bit, JoinPhases would take the component for a member and not
            // add it when it is enabled again.
            c->_InPhases &= static_cast<unsigned char>(~bit);
            continue;
        }
        // With A, B, C and B switched off, A stays at 0, C moves to 1 and the list shrinks to two.
        // A component still waiting for Start keeps its place but is not called.
        members[kept++] = c;
        if (c->_Started && Runs(*c)) {
            Guarded([&] { f(*c); });
        }
    }
    members.resize(kept);
}

// ---------------------------------------------------------------------------
// 3. Services
// ---------------------------------------------------------------------------

void Engine::AddSystem(IEngineSystem& system) {
    // Adding a system twice moves it instead of doubling it.
    RemoveSystem(system);
    // upper_bound places a system after those of equal Order, so ties run in the order they were
    // added.
    auto at = std::upper_bound(
        _Systems.begin(), _Systems.end(), &system,
        [](IEngineSystem* a, IEngineSystem* b) { return a->Order() < b->Order(); });
    _Systems.insert(at, &system);
    // Earlier lookup results may no longer hold once the list changes.
    _FoundSystems.clear();
}

void Engine::RemoveSystem(IEngineSystem& system) {
    _Systems.erase(std::remove(_Systems.begin(), _Systems.end(), &system), _Systems.end());
    _FoundSystems.clear();
}

void Engine::ReportStoreError(const PreferenceStoreError& e) {
    Log::Error(std::string("[Engine] ") + e.what());
}

// ---------------------------------------------------------------------------
// 4. The frame
// ---------------------------------------------------------------------------

void Engine::Frame(float unscaledDelta) {
    Engine* previous = g_Current;
    g_Current = this;

    TimeState& t = _Time;
    t.frameCount += 1;
    t.unscaledDeltaTime = std::max(0.0f, unscaledDelta);
    // The cap is applied before the scale. With a maximum of 0.1 and a timeScale of 0.5, a stall
    // of 0.5 s gives a deltaTime of 0.05, while the unscaled delta stays 0.5.
    t.deltaTime = std::min(t.unscaledDeltaTime, t.maximumDeltaTime) * t.timeScale;
    // The first frame seeds the average; later ones count for a fifth, so 0.020 followed by 0.030
    // gives 0.022.
    t.smoothDeltaTime =
        t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime * 0.8f + t.deltaTime * 0.2f;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;

    ForEachSystem([](IEngineSystem& s) { s.BeginFrame(); });
    RunPendingStarts();
    RunFixedSteps();
    // Catches components enabled during the fixed steps, so that their Start also comes before
    // their first Update.
    RunPendingStarts();
    ForEachInPhase(kUpdateIndex, [](Component& c) { c.Update(); });
    _Sequences->ResumeAfterUpdate();
    Guarded([&] { _Tweens->Update(t.deltaTime, t.unscaledDeltaTime); });
    ForEachInPhase(kLateUpdateIndex, [](Component& c) { c.LateUpdate(); });
    ForEachSystem([](IEngineSystem& s) { s.Render(); });
    // Follows Render, so objects destroyed during this frame are still there when it is drawn.
    EndOfFrame();
    ForEachSystem([](IEngineSystem& s) { s.EndFrame(); });
    g_Current = previous ? previous : this;
}

void Engine::RunFixedSteps() {
    TimeState& t = _Time;
    _FixedAccumulator += t.deltaTime;
    // With a step of 0.02 and a deltaTime of 0.05, two steps run and 0.01 carries over, which
    // makes the fraction below 0.5. The step length must be above zero, since the loop subtracts
    // it and the fraction divides by it.
    while (_FixedAccumulator + kFixedEpsilon >= t.fixedDeltaTime) {
        _FixedAccumulator -= t.fixedDeltaTime;
        t.inFixedTimeStep = true;
        t.fixedTime += t.fixedDeltaTime;
        ForEachInPhase(kFixedUpdateIndex, [](Component& c) { c.FixedUpdate(); });
        _Sequences->ResumeAfterFixedStep();
        ForEachSystem([&t](IEngineSystem& s) { s.FixedStep(t.fixedDeltaTime); });
        t.inFixedTimeStep = false;
    }
    // The epsilon can let a step take slightly more time than was there; the tiny debt is dropped.
    if (_FixedAccumulator < 0.0f) {
        _FixedAccumulator = 0.0f;
    }
    const float fraction = Mathf::Clamp(_FixedAccumulator / t.fixedDeltaTime, 0.0f, 0.999f);
    ForEachSystem([fraction](IEngineSystem& s) { s.AfterFixedSteps(fraction); });
}

void Engine::EndOfFrame() {
    _Sequences->ResumeEndOfFrame();
    // OnDestroy may destroy more; drain until quiet.
    while (!_DestroyQueue.empty() || !_ComponentDestroyQueue.empty()) {
        std::vector<Component*> components;
        // Requests made by OnDestroy land in the emptied queue and are handled in the next round.
        components.swap(_ComponentDestroyQueue);
        for (Component* c : components) {
            DestroyComponentNow(*c);
        }
        std::vector<GameObject*> objects;
        objects.swap(_DestroyQueue);
        for (GameObject* o : objects) {
            DestroyNow(*o);
        }
        CompactRegistry();
    }
    CompactRegistry();  // what a scene switch inside a call-back left
    _Scenes.ProcessEndOfFrame();
}

void Engine::DestroyComponentNow(Component& c) {
    if (c._Destroyed) {
        return;
    }
    // Has to precede the _Destroyed mark, so that OnDisable runs on a component that still counts
    // as living. The mark in turn precedes OnDestroy, so a nested destroy returns at once.
    DisableComponent(c);
    c._Destroyed = true;
    if (c._Awoken) {
        Guarded([&] { c.OnDestroy(); });
    }
    // Placed after OnDestroy, so sequences started in there are stopped as well.
    _Sequences->StopOwnedBy(c);
    _RegistryDirty = true;
}

void Engine::DestroyNow(GameObject& object) {
    if (object._Destroyed) {
        return;
    }
    object._Destroyed = true;
    if (object.activeInHierarchy()) {
        // Switches the whole tree off first, so every OnDisable in it comes before the first
        // OnDestroy.
        object.PropagateActivation(false);
    }
    auto children = object.transform().children();
    // Children go before the object's own components, so a parent's OnDestroy runs after those of
    // its children.
    for (Transform* child : children) {
        child->gameObject()._ActiveSelf = false;  // already disabled with the parent
        child->gameObject().RefreshActiveInHierarchy();
        DestroyNow(child->gameObject());
    }
    // The size is read again on each pass because OnDestroy may add a component to the object.
    for (size_t i = 0; i < object._Components.size(); ++i) {
        DestroyComponentNow(*object._Components[i]);
    }
    _RegistryDirty = true;
}

void Engine::CompactRegistry() {
    // A walk holds raw pointers into these lists. The dirty flag stays set here, so a later call
    // does the work.
    if (!_RegistryDirty || _Walking > 0) {
        return;  // a scene switched inside a call-back: the end of the frame compacts
    }
    _RegistryDirty = false;
    auto dead = [](Component* c) { return c == nullptr || c->_Destroyed; };
    const size_t registered = _Components.size();
    // The raw pointer lists are cleaned before the owning lists further down. The test reads
    // _Destroyed from the component, which must not have been freed yet.
    _Components.erase(std::remove_if(_Components.begin(), _Components.end(), dead),
                      _Components.end());
    if (_Components.size() != registered) {
        ++_RegistryVersion;
    }
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        auto& members = _PhaseMembers[phase];
        members.erase(std::remove_if(members.begin(), members.end(), dead), members.end());
        auto& arrivals = _PhaseArrivals[phase];
        arrivals.erase(std::remove_if(arrivals.begin(), arrivals.end(), dead), arrivals.end());
    }
    _PendingStart.erase(std::remove_if(_PendingStart.begin(), _PendingStart.end(), dead),
                        _PendingStart.end());
    // Components destroyed on their own leave their (living) object.
    for (auto& o : _Objects) {
        if (o->_Destroyed) {
            continue;
        }
        auto& list = o->_Components;
        const size_t before = list.size();
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [](const std::unique_ptr<Component>& c) { return c->_Destroyed; }),
            list.end());
        if (list.size() != before) {
            o->ForgetLookups();
        }
    }
    _Objects.erase(
        std::remove_if(_Objects.begin(), _Objects.end(),
                       [](const std::unique_ptr<GameObject>& o) { return o->_Destroyed; }),
        _Objects.end());
}

void Engine::DestroySceneObjects(int sceneHandle) {
    std::vector<GameObject*> roots;
    for (auto& o : _Objects) {
        // Children are left out because DestroyNow takes them along with their root.
        if (!o->_Destroyed && !o->transform().parent() && o->sceneHandle() == sceneHandle) {
            roots.push_back(o.get());
        }
    }
    // Newest first: later objects lean on earlier ones (listeners on the bus they joined).
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        DestroyNow(**it);
    }
    CompactRegistry();
    // Systems hear of the unload after the scene's objects have had their OnDestroy.
    ForEachSystem([sceneHandle](IEngineSystem& s) { s.SceneUnloaded(sceneHandle); });
}

void Engine::Shutdown() {
    std::vector<GameObject*> roots;
    for (auto& o : _Objects) {
        if (!o->_Destroyed && !o->transform().parent()) {
            roots.push_back(o.get());
        }
    }
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        DestroyNow(**it);
    }
    // Requests still queued point at objects that the compaction below frees, so they have to be
    // dropped first.
    _DestroyQueue.clear();
    _ComponentDestroyQueue.clear();
    CompactRegistry();
}

// ---------------------------------------------------------------------------
// 5. App events
// ---------------------------------------------------------------------------

void Engine::SendApplicationPause(bool paused) {
    // ForEachLive passes over components whose Start has not run yet, so those are not told of the
    // pause.
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}
