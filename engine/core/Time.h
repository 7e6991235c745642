#pragma once
// Frame and physics-step times. Scaled time stops at time scale 0; unscaled time never stops.

namespace bb {

struct TimeState {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame (capped)
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;  // scaled seconds since start, at the start of this frame
    double unscaledTime = 0;
    double fixedTime = 0;
    long frameCount = 0;
    float maximumDeltaTime = 1.0f / 3.0f;  // longest frame the game simulates in one go
    bool inFixedStep = false;
};

// Static view of the running engine's clock.
class Time {
public:
    // Inside FixedUpdate this is the fixed step, as game code expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static long frameCount();
};

}  // namespace bb
