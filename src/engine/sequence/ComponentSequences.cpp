// The timed-sequence and delayed-call members of Component, kept beside the scheduler they
// forward to.
#include "base/Log.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/sequence/SequenceScheduler.h"

SequenceHandle Component::StartSequence(Sequence sequence) {
    // A component that is unattached or already destroyed gets an empty handle, whose IsValid is
    // false, and the body never begins.
    if (!_GameObject || _Destroyed) {
        return {};
    }
    if (!_GameObject->activeInHierarchy()) {
        // As in the engine we follow: an inactive object runs no sequences.
        Log::Warning("[Sequence] Could not start a sequence on \"" + _GameObject->name() +
                     "\": the object is inactive");
        return {};
    }
    return engine().sequences().Start(std::move(sequence), this);
}

void Component::StopSequence(const SequenceHandle& handle) {
    // Only the game object is checked here, not _Destroyed, so a stop still goes through once that
    // flag is set.
    if (_GameObject) {
        engine().sequences().Stop(handle);
    }
}

void Component::StopAllSequences() {
    if (_GameObject) {
        engine().sequences().StopSequencesOf(*this);
    }
}

void Component::RegisterInvokable(const std::string& name, std::function<void()> operation) {
    // An empty function removes the entry instead of being stored, so a later Invoke of that name
    // takes the warning path.
    if (!operation) {
        _Invokables.erase(name);
        return;
    }
    _Invokables[name] = std::move(operation);
}

void Component::Invoke(const std::string& name, float seconds) {
    if (!_GameObject || _Destroyed) {
        return;
    }
    auto it = _Invokables.find(name);
    if (it == _Invokables.end()) {
        Log::Warning("[Sequence] Invoke: \"" + _GameObject->name() + "\" has no operation \"" +
                     name + "\"");
        return;
    }
    // The stored function is copied into the call, so registering the name again or removing it
    // does not change calls already scheduled. The zero rate makes it run once.
    engine().sequences().ScheduleCall(*this, name, seconds, 0.0f, it->second);
}

void Component::InvokeRepeating(const std::string& name, float seconds, float repeatRate) {
    if (!_GameObject || _Destroyed) {
        return;
    }
    auto it = _Invokables.find(name);
    if (it == _Invokables.end()) {
        Log::Warning("[Sequence] InvokeRepeating: \"" + _GameObject->name() +
                     "\" has no operation \"" + name + "\"");
        return;
    }
    // Written as a negation so that NaN is caught along with zero and negative rates.
    if (!(repeatRate > 0.0f)) {
        // A zero rate would call it every frame for ever; call it once instead.
        Log::Warning("[Sequence] InvokeRepeating of \"" + name +
                     "\" needs a repeat rate above 0; it is called once");
        repeatRate = 0.0f;
    }
    engine().sequences().ScheduleCall(*this, name, seconds, repeatRate, it->second);
}

void Component::CancelInvoke(const std::string& name) {
    if (_GameObject) {
        engine().sequences().CancelCalls(*this, name);
    }
}

void Component::CancelInvoke() {
    if (_GameObject) {
        engine().sequences().CancelCalls(*this);
    }
}

bool Component::IsInvoking(const std::string& name) const {
    // The null check comes first, so an unattached component answers false without reaching for
    // the engine.
    return _GameObject && engine().sequences().HasCall(*this, name);
}
