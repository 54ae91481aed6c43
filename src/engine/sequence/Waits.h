// Waits: what a Sequence can co_await. Each resumes the sequence at a fixed point of the
// frame (see Engine.h for the frame order):
//
//   co_await NextFrame();                  after Update of the next frame
//   co_await WaitForSeconds(s);            after Update, once s seconds of game time passed
//                                          (never while the time scale is 0)
//   co_await WaitForSecondsRealtime(s);    the same on real time (runs while paused)
//   co_await WaitUntil(pred);              after Update of the first frame where pred holds
//   co_await WaitWhile(pred);              ... where pred no longer holds
//   co_await WaitForFixedUpdate();         after FixedUpdate of the next fixed step
//   co_await WaitForEndOfFrame();          at the end of the frame, before destruction
//
// After-Update waits never resume in the frame they began in, except when they began in a
// fixed step: then they resume after this frame's Update. WaitUntil and WaitWhile do not
// wait at all when their condition is already met. A zero or negative time waits one frame.
#pragma once

#include <functional>

#include "engine/sequence/Sequence.h"

class NextFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : _Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}

private:
    float _Seconds;
};

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : _Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}

private:
    float _Seconds;
};

class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : _Condition(std::move(condition)) {}
    bool await_ready() const { return !_Condition || _Condition(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}

private:
    std::function<bool()> _Condition;
};

class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> condition) : _Condition(std::move(condition)) {}
    bool await_ready() const { return !_Condition || !_Condition(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}

private:
    std::function<bool()> _Condition;
};

class WaitForFixedUpdate {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

class WaitForEndOfFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
