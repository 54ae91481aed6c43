// Sequence: a timed sequence — a coroutine that waits and resumes at fixed points of the
// frame. Write one as a member function returning Sequence and start it on the component
// that owns it:
//
//   Sequence SpeedUpTicker() {
//       while (true) {
//           Tick();
//           co_await WaitForSeconds(1.0f);
//       }
//   }
//   void Start() override { _Ticker = StartSequence(SpeedUpTicker()); }
//
// The body runs at once, up to its first wait, inside StartSequence. Waits (Waits.h):
// WaitForSeconds (game time), WaitForSecondsRealtime, NextFrame, WaitForFixedUpdate,
// WaitForEndOfFrame, WaitUntil, WaitWhile; `co_await Other()` runs another sequence to its
// end as one step. A sequence stops when its owner is destroyed or its owner's object is
// deactivated (not when the component is merely disabled), and through its handle.
//
// A lambda's captures die with the lambda: wrap one with Sequence::Of so its captures live
// as long as the sequence does.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

struct SequenceRun;

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceRun* run = nullptr;            // the started sequence this frame belongs to
        std::coroutine_handle<> continuation;  // the sequence awaiting this one
        bool begun = false;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    // Awaiting a sequence runs it as a nested step of the one that awaits it.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.promise().begun; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : _Handle(std::exchange(other._Handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Not yet started and not empty.
    bool IsReady() const { return _Handle && !_Handle.promise().begun; }
    NestedAwaiter operator co_await() const noexcept { return {_Handle}; }

    // Keeps `body` (a callable returning Sequence, such as a capturing lambda) alive for
    // the whole run of the sequence it makes.
    template <class F>
    static Sequence Of(F body) {
        co_await body();
    }

private:
    friend class SequenceScheduler;
    explicit Sequence(Handle handle) : _Handle(handle) {}

    Handle _Handle;
};

// Names one started sequence. Stays safe after the sequence ended.
struct SequenceHandle {
    std::uint64_t id = 0;

    bool IsValid() const { return id != 0; }
    // Both act on the running engine's scheduler.
    bool IsRunning() const;
    void Stop() const;
    bool operator==(const SequenceHandle&) const = default;
};
