/*
 * Forwards every clock read to the TimeState of the current engine, so each call needs a running
 * engine. The setters bound or check a value before it reaches that state.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
TimeState& T() {
    Engine* e = Engine::Current();
    assert(e && "no engine is running");
    return e->GetTime();
}
} // namespace

double Time::ScaledTime() {
    const TimeState& t = T();
    // Code in a fixed step sees that step's time: with `time` at 1.05 and the step at 1.04, it
    // gets 1.04.
    return t.inFixedTimeStep ? t.fixedTime : t.time;
}
double Time::UnscaledTime() {
    return T().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return T().realtime;
}
double Time::FixedTime() {
    return T().fixedTime;
}
float Time::DeltaTime() {
    return T().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero and negative lengths become 0.0001 seconds, since a step of no length would never
    // advance the clock.
    T().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::MaximumDeltaTime() {
    return T().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    T().maximumDeltaTime = std::max(seconds, 0.0001f);
}
float Time::TimeScale() {
    return T().timeScale;
}
bool Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f && scale <= kMaxTimeScale)) { // NaN fails both
        Log::Error("Time.timeScale: {0} is refused: the time scale is a number from 0 to {1}", scale, kMaxTimeScale);
        return false;
    }
    T().timeScale = scale;
    return true;
}
std::uint64_t Time::FrameCount() {
    return T().frameCount;
}
bool Time::InFixedTimeStep() {
    return T().inFixedTimeStep;
}

} // namespace engine
