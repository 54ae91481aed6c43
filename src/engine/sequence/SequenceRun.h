// SequenceRun: the scheduler's record of one started sequence — its owner, its coroutine
// frames, and what it waits for. Waits fill in `wait` when the sequence suspends.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/sequence/Sequence.h"

class Component;
class SequenceScheduler;

enum class SequenceWaitKind {
    None,
    NextFrame,    // after Update of a later frame
    GameSeconds,  // after Update, once game time reached `until`
    RealSeconds,  // after Update, once real time reached `until`
    Condition,    // after Update, once `condition` answers `conditionWanted`
    FixedStep,    // after FixedUpdate of a later fixed step
    EndOfFrame,   // at the end of a frame, before destruction
};

struct SequenceWait {
    SequenceWaitKind kind = SequenceWaitKind::None;
    double until = 0.0;
    int fromFrame = 0;           // after-Update waits resume in this frame or later
    std::uint64_t fromPass = 0;  // fixed-step and end-of-frame waits: this pass or later
    std::function<bool()> condition;
    bool conditionWanted = true;
};

struct SequenceRun {
    std::uint64_t id = 0;
    SequenceScheduler* scheduler = nullptr;
    const Component* owner = nullptr;
    std::weak_ptr<void> ownerLife;
    Sequence root;
    std::coroutine_handle<> leaf;  // the innermost frame; the one to resume
    SequenceWait wait;
    std::exception_ptr error;
    bool running = false;        // its code is on the stack now
    bool stopRequested = false;  // stop as soon as it suspends
    bool finished = false;       // ran to its end
    bool dead = false;           // frames destroyed; the record goes at the next clean-up
};
