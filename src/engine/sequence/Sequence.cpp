/*
 * Moves control between the nested coroutine frames of a sequence and ties each frame's lifetime
 * to the object that holds it. Awaiting a child makes it the run's leaf, and its normal end hands
 * control back to the parent. The end of the outermost frame, or a failure inside a run, returns
 * control to whoever resumed it.
 */
#include "engine/sequence/Sequence.h"

#include "engine/Engine.h"
#include "engine/sequence/SequenceRun.h"
#include "engine/sequence/SequenceScheduler.h"

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (_Handle) {
            _Handle.destroy();
        }
        _Handle = std::exchange(other._Handle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (_Handle) {
        _Handle.destroy();
    }
}

void Sequence::promise_type::unhandled_exception() {
    // Handed to the scheduler, which ends the whole sequence and reports it.
    if (!run) {
        throw;  // not run by a scheduler: the caller of resume() sees it
    }
    run->error = std::current_exception();
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    SequenceRun* run = p.run;
    if (run && run->error) {
        return std::noop_coroutine();  // the failure ends every level of the sequence
    }
    if (p.continuation) {
        if (run) {
            // The scheduler resumes the leaf, so it must name the parent before this child's frame
            // goes away.
            run->leaf = p.continuation;
        }
        return p.continuation;
    }
    if (run) {
        run->finished = true;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = child.promise();
    // Marks the child as used, so awaiting it again is ready at once instead of resuming it twice.
    p.begun = true;
    p.run = parent.promise().run;
    p.continuation = parent;
    if (p.run) {
        p.run->leaf = child;
    }
    return child;
}

bool SequenceHandle::IsRunning() const {
    Engine* engine = Engine::Current();
    return engine && engine->sequences().IsRunning(*this);
}

void SequenceHandle::Stop() const {
    if (Engine* engine = Engine::Current()) {
        engine->sequences().Stop(*this);
    }
}
