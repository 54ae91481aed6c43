// PLACEHOLDER — to be replaced by the timed-sequence implementation.
#pragma once
#include "engine/sequence/Sequence.h"
class Engine;
class Component;
class SequenceScheduler {
public:
    explicit SequenceScheduler(Engine& engine) : _Engine(engine) {}
    void ResumeAfterFixedStep() {}
    void ResumeAfterUpdate() {}
    void ResumeEndOfFrame() {}
    void StopOwnedBy(const Component&) {}
    void StopAll() {}
private:
    [[maybe_unused]] Engine& _Engine;
};
