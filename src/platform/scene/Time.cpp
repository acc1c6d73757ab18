/*
 * Reads the clock of the current engine afresh on each call, so the clock methods need an engine
 * to exist. The target frame rate is the exception: it sits in a file variable, independent of the
 * engine.
 */
#include "platform/scene/Time.h"

#include "platform/scene/Engine.h"

namespace holdout {
namespace {
Clock& C() {
    return Engine::Current().GetClock();
}
}  // namespace

float Time::DeltaTime() {
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return C().fixedDeltaTime;
}
float Time::GameTime() {
    // Near 100000 seconds neighbouring floats are about 0.008 apart; the double variant keeps
    // finer differences.
    return static_cast<float>(C().gameTime);
}
double Time::GameTimeAsDouble() {
    return C().gameTime;
}
float Time::UnscaledTime() {
    return static_cast<float>(C().realTime);
}
double Time::UnscaledTimeAsDouble() {
    return C().realTime;
}
float Time::TimeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A scale of -0.5 is stored as 0.
    C().timeScale = scale < 0.f ? 0.f : scale;
}
namespace {
int g_targetFrameRate = 0;
}
int Time::TargetFrameRate() {
    return g_targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    g_targetFrameRate = framesPerSecond;
}
uint64_t Time::FrameCount() {
    return C().frameCount;
}
bool Time::InFixedStep() {
    return C().inFixedStep;
}

}  // namespace holdout
