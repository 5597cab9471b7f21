/*
 * Advances a normalised time each frame and passes the curve's value to a callback, as a coroutine
 * the scale effects run.
 */
#include "weapons/Hud/Effects/CurveSteps.h"

#include "platform/core/Time.h"

namespace VeloranFPSRuntime::UIModules {

// The curve and step are taken by value because the coroutine outlives the caller's arguments.
engine::Routine CurveSteps(float duration, engine::AnimationCurve curve, std::function<void(const CurveStep&)> step) {
    float t = 0.0f;
    while (t < 1.0f) {
        // The last t may pass 1: a duration of 0.5 with frames of 0.2 s gives 0.4, 0.8 and 1.2.
        t = duration > 0.0f ? t + engine::Time::DeltaTime() / duration : 1.0f;
        step({t, curve.Evaluate(t)});
        co_await engine::NextFrame();
    }
}

} // namespace VeloranFPSRuntime::UIModules
