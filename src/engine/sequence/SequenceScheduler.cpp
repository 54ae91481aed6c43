/*
 * Drives coroutines and named delayed calls from passes made by the engine's frame. Start runs a
 * body to its first wait, where a Park method records the suspended frame and what it waits for;
 * the passes test that record and resume the frame when it is due. Stopping goes through Retire,
 * which destroys the frames but leaves the record in its list, marked dead. A shared depth count
 * delays removal until the outermost guarded walk ends, so references and indexes hold while
 * bodies start and stop other sequences.
 */
#include "engine/sequence/SequenceScheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {
// Frame times are floats added up in double: a wait that is within this much of its end
// has ended (a float literal such as 0.1f is itself a little off).
constexpr double kTimeSlack = 1e-6;

// Negative, NaN and infinite delays all become 0, so a due time is never earlier than now.
double NonNegative(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}
}  // namespace

// Keeps both lists whole while they are walked: bodies and calls may start and stop
// sequences, and destroying a frame may run code that does the same.
class SequenceScheduler::PassGuard {
public:
    explicit PassGuard(SequenceScheduler& s) : _S(s) { ++_S._Depth; }
    ~PassGuard() {
        // Only the outermost guard cleans up; a Stop made from inside a pass leaves the dead
        // record for that pass to skip.
        if (--_S._Depth == 0) {
            _S.Compact();
        }
    }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;

private:
    SequenceScheduler& _S;
};

SequenceScheduler::SequenceScheduler(Engine& engine) : _Engine(engine) {}

SequenceScheduler::~SequenceScheduler() {
    StopAll();
}

// ---------------------------------------------------------------------------
// Starting and stopping
// ---------------------------------------------------------------------------

SequenceHandle SequenceScheduler::Start(Sequence sequence, const Component* owner) {
    if (!sequence.IsReady()) {
        return {};
    }
    auto record = std::make_unique<SequenceRun>();
    SequenceRun& run = *record;
    run.id = ++_NextId;
    run.scheduler = this;
    run.owner = owner;
    if (owner) {
        run.ownerLife = owner->LifeToken();
    }
    Sequence::Handle h = sequence._Handle;
    // The frame needs its run before the first resume: awaiting a child, failing and finishing all
    // report through it.
    h.promise().run = &run;
    h.promise().begun = true;
    run.leaf = h;
    run.root = std::move(sequence);
    _Runs.push_back(std::move(record));

    // The body may end inside Resume, which marks the record dead; the guard keeps it until the id
    // has been copied into the returned handle.
    PassGuard guard(*this);
    Resume(run);
    return {run.id};
}

SequenceRun* SequenceScheduler::Find(const SequenceHandle& handle) const {
    if (!handle.IsValid()) {
        return nullptr;
    }
    for (const auto& run : _Runs) {
        if (run->id == handle.id) {
            return run.get();
        }
    }
    return nullptr;
}

bool SequenceScheduler::IsRunning(const SequenceHandle& handle) const {
    const SequenceRun* run = Find(handle);
    return run && !run->dead && !run->finished && !run->stopRequested;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    PassGuard guard(*this);
    if (SequenceRun* run = Find(handle)) {
        Retire(*run);
    }
}

void SequenceScheduler::StopSequencesOf(const Component& owner) {
    PassGuard guard(*this);
    // The size is read again on each step, because destroying a frame may start another sequence,
    // which this loop then reaches too.
    for (size_t i = 0; i < _Runs.size(); ++i) {
        if (_Runs[i]->owner == &owner) {
            Retire(*_Runs[i]);
        }
    }
}

void SequenceScheduler::StopOwnedBy(const Component& owner) {
    PassGuard guard(*this);
    StopSequencesOf(owner);
    CancelCalls(owner);
}

void SequenceScheduler::StopAll() {
    PassGuard guard(*this);
    for (size_t i = 0; i < _Runs.size(); ++i) {
        Retire(*_Runs[i]);
    }
    for (auto& call : _Calls) {
        call->dead = true;
    }
}

int SequenceScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(_Runs.begin(), _Runs.end(), [](const auto& run) {
        return !run->dead && !run->finished && !run->stopRequested;
    }));
}

void SequenceScheduler::Retire(SequenceRun& run) {
    if (run.dead) {
        return;
    }
    if (run.running) {
        run.stopRequested = true;  // its code is on the stack: end it when it suspends
        return;
    }
    // Set before the frames go, so a Stop coming from one of their destructors returns at the top.
    run.dead = true;
    run.leaf = {};
    run.wait = {};
    // Destroys every frame of the sequence, innermost last; their locals may call back in.
    Sequence frames = std::move(run.root);
}

// ---------------------------------------------------------------------------
// Delayed calls
// ---------------------------------------------------------------------------

void SequenceScheduler::ScheduleCall(const Component& owner, const std::string& name, float delay,
                                     float repeatRate, std::function<void()> call) {
    auto record = std::make_unique<DelayedCall>();
    record->owner = &owner;
    record->ownerLife = owner.LifeToken();
    record->name = name;
    // At game time 3.0 a delay of 1.5 falls due at 4.5. A delay of 0 is due at once, but fromFrame
    // below still holds it to the next frame, or to this one when scheduled inside a fixed step.
    record->due = _Engine.time().time + NonNegative(delay);
    record->repeatRate = std::isfinite(repeatRate) && repeatRate > 0.0f ? repeatRate : 0.0f;
    record->fromFrame = NextUpdateFrame();
    record->call = std::move(call);
    _Calls.push_back(std::move(record));
}

void SequenceScheduler::CancelCalls(const Component& owner, const std::string& name) {
    for (auto& call : _Calls) {
        if (call->owner == &owner && call->name == name) {
            // The record stays until the next clean-up; RunDueCalls and HasCall skip it by this
            // flag.
            call->dead = true;
        }
    }
}

void SequenceScheduler::CancelCalls(const Component& owner) {
    for (auto& call : _Calls) {
        if (call->owner == &owner) {
            call->dead = true;
        }
    }
}

bool SequenceScheduler::HasCall(const Component& owner, const std::string& name) const {
    return std::any_of(_Calls.begin(), _Calls.end(), [&](const auto& call) {
        return !call->dead && call->owner == &owner && call->name == name &&
               !call->ownerLife.expired();
    });
}

void SequenceScheduler::RunDueCalls() {
    const int frame = _Engine.time().frameCount;
    const double now = _Engine.time().time;
    // Calls scheduled by these calls land past this count and wait for a later pass. Growing the
    // list may move the pointers but not the records, so c stays valid.
    const size_t count = _Calls.size();
    for (size_t i = 0; i < count; ++i) {
        DelayedCall& c = *_Calls[i];
        if (c.dead) {
            continue;
        }
        if (c.ownerLife.expired()) {
            c.dead = true;
            continue;
        }
        if (frame < c.fromFrame || now + kTimeSlack < c.due) {
            continue;
        }
        if (c.repeatRate > 0.0f) {
            // Due at 2.0 with a rate of 0.5 but run at 2.7, the call is next due at 2.5, so it
            // runs again in the next frame and is then due at 3.0.
            c.due += c.repeatRate;  // on the original beat, not from this late frame
            c.fromFrame = frame + 1;
        } else {
            c.dead = true;
        }
        std::function<void()> call = c.call;  // the record may be cancelled by the call
        _Engine.Guarded(call);
    }
}

// ---------------------------------------------------------------------------
// Resume points
// ---------------------------------------------------------------------------

void SequenceScheduler::ResumeAfterFixedStep() {
    PassGuard guard(*this);
    // Counted before the walk: a sequence that parks during pass 7 asks for pass 8, so one pass
    // cannot resume it twice.
    ++_FixedPasses;
    const size_t count = _Runs.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceRun& run = *_Runs[i];
        // Resumable is asked first, whatever the run waits for, so sequences of inactive owners
        // end in this pass even when they are not due.
        if (Resumable(run) && run.wait.kind == SequenceWaitKind::FixedStep &&
            run.wait.fromPass <= _FixedPasses) {
            Resume(run);
        }
    }
}

void SequenceScheduler::ResumeAfterUpdate() {
    PassGuard guard(*this);
    const size_t count = _Runs.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceRun& run = *_Runs[i];
        if (Resumable(run) && ReadyAfterUpdate(run)) {
            Resume(run);
        }
    }
    RunDueCalls();
}

void SequenceScheduler::ResumeEndOfFrame() {
    PassGuard guard(*this);
    ++_EndPasses;
    const size_t count = _Runs.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceRun& run = *_Runs[i];
        if (Resumable(run) && run.wait.kind == SequenceWaitKind::EndOfFrame &&
            run.wait.fromPass <= _EndPasses) {
            Resume(run);
        }
    }
}

bool SequenceScheduler::Resumable(SequenceRun& run) {
    if (run.dead || run.running) {
        return false;
    }
    if (!run.owner) {
        return true;
    }
    // Like the engine we follow: destroying the owner or deactivating its object ends its
    // sequences for good; disabling only the component does not.
    if (run.ownerLife.expired() || !run.owner->gameObject().activeInHierarchy()) {
        // The owner may already be gone here; the test above checks expiry before it follows the
        // pointer, and that order must stay.
        Retire(run);
        return false;
    }
    return true;
}

bool SequenceScheduler::ReadyAfterUpdate(SequenceRun& run) {
    const SequenceWait& w = run.wait;
    const TimeState& t = _Engine.time();
    switch (w.kind) {
        case SequenceWaitKind::NextFrame:
            return t.frameCount >= w.fromFrame;
        case SequenceWaitKind::GameSeconds:
            // The frame test keeps a short wait from ending too early in the frame it began; the
            // slack lets 0.9999995 pass for 1.0.
            return t.frameCount >= w.fromFrame && t.time + kTimeSlack >= w.until;
        case SequenceWaitKind::RealSeconds:
            return t.frameCount >= w.fromFrame && t.unscaledTime + kTimeSlack >= w.until;
        case SequenceWaitKind::Condition:
            return t.frameCount >= w.fromFrame && ConditionMet(run);
        default:
            return false;
    }
}

bool SequenceScheduler::ConditionMet(SequenceRun& run) {
    // Starts as the unwanted answer, so a condition that gives none counts as not met.
    bool value = !run.wait.conditionWanted;
    // Marked running so that a condition which stops its own sequence cannot destroy the
    // function while it executes.
    run.running = true;
    _Engine.Guarded([&] { value = run.wait.condition(); });
    run.running = false;
    if (run.stopRequested) {
        Retire(run);
        return false;
    }
    return value == run.wait.conditionWanted;
}

void SequenceScheduler::Resume(SequenceRun& run) {
    // Clears the old wait first, since the body fills in a new one when it suspends.
    run.wait = {};
    run.running = true;
    run.leaf.resume();
    // Must be off before Retire, which would otherwise only request a stop and leave the frames
    // alive.
    run.running = false;
    if (run.error) {
        // The error is held locally while the frames are destroyed, then thrown again inside
        // Guarded, the wrapper that conditions and delayed calls also run in.
        std::exception_ptr error = std::exchange(run.error, nullptr);
        Retire(run);
        _Engine.Guarded([&] { std::rethrow_exception(error); });
        return;
    }
    if (run.finished || run.stopRequested) {
        Retire(run);
    }
}

// ---------------------------------------------------------------------------
// Waits
// ---------------------------------------------------------------------------

int SequenceScheduler::NextUpdateFrame() const {
    // During frame 10 this gives 10 inside a fixed step and 11 elsewhere; without the extra one, a
    // wait begun in Update would end in the same frame's pass.
    const TimeState& t = _Engine.time();
    // From inside a fixed step this frame's Update is still to come.
    return t.inFixedTimeStep ? t.frameCount : t.frameCount + 1;
}

void SequenceScheduler::ParkNextFrame(SequenceRun& run, std::coroutine_handle<> leaf) {
    // The leaf is the frame that suspended, which may be a nested one; resuming the root instead
    // would wake a parent that is still waiting for its child.
    run.leaf = leaf;
    run.wait = {};
    run.wait.kind = SequenceWaitKind::NextFrame;
    run.wait.fromFrame = NextUpdateFrame();
}

void SequenceScheduler::ParkSeconds(SequenceRun& run, std::coroutine_handle<> leaf, float seconds,
                                    bool realTime) {
    const TimeState& t = _Engine.time();
    run.leaf = leaf;
    run.wait = {};
    run.wait.kind = realTime ? SequenceWaitKind::RealSeconds : SequenceWaitKind::GameSeconds;
    run.wait.until = (realTime ? t.unscaledTime : t.time) + NonNegative(seconds);
    run.wait.fromFrame = NextUpdateFrame();
}

void SequenceScheduler::ParkCondition(SequenceRun& run, std::coroutine_handle<> leaf,
                                      std::function<bool()> condition, bool wanted) {
    run.leaf = leaf;
    run.wait = {};
    run.wait.kind = SequenceWaitKind::Condition;
    run.wait.condition = std::move(condition);
    run.wait.conditionWanted = wanted;
    run.wait.fromFrame = NextUpdateFrame();
}

void SequenceScheduler::ParkFixedStep(SequenceRun& run, std::coroutine_handle<> leaf) {
    run.leaf = leaf;
    run.wait = {};
    run.wait.kind = SequenceWaitKind::FixedStep;
    run.wait.fromPass = _FixedPasses + 1;
}

void SequenceScheduler::ParkEndOfFrame(SequenceRun& run, std::coroutine_handle<> leaf) {
    run.leaf = leaf;
    run.wait = {};
    run.wait.kind = SequenceWaitKind::EndOfFrame;
    run.wait.fromPass = _EndPasses + 1;
}

// ---------------------------------------------------------------------------
// Clean-up
// ---------------------------------------------------------------------------

void SequenceScheduler::Compact() {
    // Records leave the lists first and are released after, so that nothing a release
    // triggers can see the lists half-edited.
    std::vector<std::unique_ptr<SequenceRun>> deadRuns;
    // The stable form keeps the surviving records in start order, which is the order the passes
    // resume them in.
    auto firstDeadRun = std::stable_partition(_Runs.begin(), _Runs.end(),
                                              [](const auto& run) { return !run->dead; });
    std::move(firstDeadRun, _Runs.end(), std::back_inserter(deadRuns));
    _Runs.erase(firstDeadRun, _Runs.end());

    std::vector<std::unique_ptr<DelayedCall>> deadCalls;
    auto firstDeadCall = std::stable_partition(_Calls.begin(), _Calls.end(),
                                               [](const auto& call) { return !call->dead; });
    std::move(firstDeadCall, _Calls.end(), std::back_inserter(deadCalls));
    // Both lists are whole again after this; the dead records are released as the local vectors go
    // out of scope.
    _Calls.erase(firstDeadCall, _Calls.end());
}
