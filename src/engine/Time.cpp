/*
 * Answers clock queries from the running engine's TimeState and writes the two settings straight
 * into it. With no engine, reads come from a constant idle state and writes are dropped.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace {
// Reading time with no running engine answers zeros instead of crashing.
const TimeState& State() {
    static const TimeState idle{};
    Engine* e = Engine::Current();
    return e ? e->time() : idle;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& s = State();
    // Inside a fixed step both this and time() switch to the fixed clock, so the same movement
    // code works in either kind of update.
    return s.inFixedTimeStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return State().smoothDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
double Time::time() {
    const TimeState& s = State();
    return s.inFixedTimeStep ? s.fixedTime : s.time;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
int Time::frameCount() {
    return State().frameCount;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    if (Engine* e = Engine::Current()) {
        // A negative scale is stored as 0.
        e->time().timeScale = scale < 0.0f ? 0.0f : scale;
    }
}
int Time::targetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    if (Engine* e = Engine::Current()) {
        e->time().targetFrameRate = fps;
    }
}
