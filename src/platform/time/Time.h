// Time: the frame's clocks and the two time-scale layers (the in-level pause and the gameplay scale).
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    static constexpr double kNormalFixedStep = 0.02;
    static constexpr double kMinFixedStep = 1e-5;
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;
    static constexpr int kMaxFixedSteps = 8;

    double time = 0;       // scaled seconds
    double deltaTime = 0;  // scaled, capped
    double unscaledDeltaTime = 0;
    double realtime = 0;  // real seconds since start-up
    double fixedDeltaTime = kNormalFixedStep;
    double fixedAccumulator = 0;
    double gameplayScale = 1;
    bool paused = false;
    bool inFixedStep = false;
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;

    double EffectiveScale() const { return paused ? 0.0 : gameplayScale; }
};

/// Static view of the running engine's time.
class Time {
public:
    /// Scaled seconds of this frame; inside FixedUpdate the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    static std::int64_t frameCount();
    static float fixedDeltaTime();
    /// Sets the physics step (never below 1e-5 s).
    static void SetFixedDeltaTime(float seconds);
    /// The effective scale: 0 while paused, else the gameplay scale.
    static float timeScale();
    static float gameplayTimeScale();
    /// The gameplay layer: slow motion, bullet time, the slow-time zone.
    static void SetTimeScale(float scale);
    /// The pause layer, written only by the in-level settings; ending slow motion never lifts it.
    static void SetPaused(bool paused);
    static bool paused();
    /// Clears the pause, gameplay scale 1, fixed step 0.02 s.
    static void ResetTimeScale();
    static void SetTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();
};

}  // namespace engine
