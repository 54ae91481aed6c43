// Time: the frame clock. Values are read through the static accessors, which answer for
// the engine that is currently running (Engine::Current()).
#pragma once

struct TimeState {
    float deltaTime = 0.0f;          // scaled; equals fixedDeltaTime inside FixedUpdate
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float smoothDeltaTime = 0.0f;    // scaled, smoothed over recent frames
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // caps one frame's scaled step after a stall
    double time = 0.0;                     // scaled seconds since start
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    int frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the display allows
    bool inFixedTimeStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};
