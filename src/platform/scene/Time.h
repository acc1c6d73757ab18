// The frame clock as the game reads it.
#pragma once

#include <cstdint>

namespace holdout {

class Time {
public:
    /// Seconds since the last frame, scaled; inside a physics step, the physics step length.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Length of one physics step in seconds (0.02 unless configured).
    static float FixedDeltaTime();
    /// Seconds of game time (scaled) since the engine started.
    static float GameTime();
    static double GameTimeAsDouble();
    /// Seconds of real time since the engine started, unaffected by the time scale.
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// Frames begun since the engine started; the first frame is 1.
    static uint64_t FrameCount();
    static bool InFixedStep();
    /// Frames a second a played window aims at; 0 or less: as fast as it can.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

/// The clock's raw state, advanced by the engine loop.
struct Clock {
    double gameTime = 0;
    double realTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    float timeScale = 1.f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    double accumulator = 0;
};

}  // namespace holdout
