#pragma once
// The engine's clocks. Scaled time stops while the time scale is 0; unscaled time never does.

#include <cstdint>

namespace engine {

/// The clock values of the running engine; the engine advances them, everybody else reads them through Time.
struct TimeState {
    double time = 0.0;         ///< scaled seconds since start-up, at the start of this frame
    double unscaledTime = 0.0; ///< unscaled seconds since start-up, at the start of this frame
    double realtime = 0.0;     ///< unscaled seconds since start-up, read live (deterministic mode: = unscaledTime)
    double fixedTime = 0.0;    ///< scaled time of the last fixed step
    float deltaTime = 0.0f;    ///< scaled seconds of this frame (the fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f; ///< caps one frame's scaled time, and so the fixed steps it runs
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;     ///< frames begun so far
    std::uint64_t fixedStepCount = 0; ///< fixed steps run so far
    bool inFixedTimeStep = false;
    double fixedAccumulator = 0.0;
};

/// Read access to the current engine's clocks, and the two settings game code may change.
class Time {
public:
    static double ScaledTime();
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static double FixedTime();
    /// Seconds of this frame, scaled; inside a fixed step it is the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float TimeScale();
    /// The largest time scale SetTimeScale takes.
    static constexpr float kMaxTimeScale = 100.0f;
    /// The most fixed steps one frame runs, whatever the time scale and step length; scaled time beyond them is
    /// dropped, so a frame always ends.
    static constexpr int kMaxFixedStepsPerFrame = 1000;
    /// Sets the time scale, 0..kMaxTimeScale: 0 stops scaled time, fixed steps and scaled waits. A value outside
    /// that range (or not finite) is refused with an error logged, and false returned; the scale stays as it was.
    static bool SetTimeScale(float scale);
    static std::uint64_t FrameCount();
    static bool InFixedTimeStep();
};

} // namespace engine
