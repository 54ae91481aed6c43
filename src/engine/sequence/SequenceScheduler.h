// SequenceScheduler: runs the timed sequences and the delayed calls of one engine.
//
// Resume points, each in start order: after every fixed step's FixedUpdate
// (WaitForFixedUpdate), after Update (next frame, seconds, conditions; then delayed
// calls), and at the end of the frame before destruction (WaitForEndOfFrame).
//
// A sequence belongs to the component that started it: it stops, with its coroutine frames
// destroyed, when that component is destroyed or its object is deactivated. Stopping a
// sequence from its own body takes effect when it next suspends. A refused preference
// write inside a sequence ends that sequence and is logged; the others go on.
//
// Delayed calls (Invoke) run after the sequences of the after-Update point, on game time,
// at most once per frame each; they stop only with their component or a cancel.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceRun.h"

class Engine;
class Component;

class SequenceScheduler {
public:
    explicit SequenceScheduler(Engine& engine);
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the body up to its first wait and returns its handle (invalid for an empty or
    // already started sequence). `owner` may be null: such a sequence ends only by its
    // handle or StopAll.
    SequenceHandle Start(Sequence sequence, const Component* owner);
    bool IsRunning(const SequenceHandle& handle) const;
    void Stop(const SequenceHandle& handle);
    // The sequences of this owner (its delayed calls go on).
    void StopSequencesOf(const Component& owner);
    // The sequences and delayed calls of a component being destroyed.
    void StopOwnedBy(const Component& owner);
    void StopAll();
    int RunningCount() const;

    // Delayed calls by name. `repeatRate` > 0 repeats the call at that interval.
    void ScheduleCall(const Component& owner, const std::string& name, float delay,
                      float repeatRate, std::function<void()> call);
    void CancelCalls(const Component& owner, const std::string& name);
    void CancelCalls(const Component& owner);
    bool HasCall(const Component& owner, const std::string& name) const;

    // The resume points, called by the engine's frame.
    void ResumeAfterFixedStep();
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();

    // Used by the waits when a sequence suspends.
    void ParkNextFrame(SequenceRun& run, std::coroutine_handle<> leaf);
    void ParkSeconds(SequenceRun& run, std::coroutine_handle<> leaf, float seconds, bool realTime);
    void ParkCondition(SequenceRun& run, std::coroutine_handle<> leaf,
                       std::function<bool()> condition, bool wanted);
    void ParkFixedStep(SequenceRun& run, std::coroutine_handle<> leaf);
    void ParkEndOfFrame(SequenceRun& run, std::coroutine_handle<> leaf);

private:
    struct DelayedCall {
        const Component* owner = nullptr;
        std::weak_ptr<void> ownerLife;
        std::string name;
        double due = 0.0;
        float repeatRate = 0.0f;
        int fromFrame = 0;
        std::function<void()> call;
        bool dead = false;
    };
    class PassGuard;

    SequenceRun* Find(const SequenceHandle& handle) const;
    // False for a run that cannot be resumed now; ends runs whose owner is gone or inactive.
    bool Resumable(SequenceRun& run);
    bool ReadyAfterUpdate(SequenceRun& run);
    bool ConditionMet(SequenceRun& run);
    void Resume(SequenceRun& run);
    void Retire(SequenceRun& run);
    void RunDueCalls();
    int NextUpdateFrame() const;
    void Compact();

    Engine& _Engine;
    std::vector<std::unique_ptr<SequenceRun>> _Runs;
    std::vector<std::unique_ptr<DelayedCall>> _Calls;
    std::uint64_t _NextId = 0;
    std::uint64_t _FixedPasses = 0;
    std::uint64_t _EndPasses = 0;
    int _Depth = 0;  // nesting of walks over the lists; records are only removed at zero
};
