/*
 * Drives a light's intensity from a curve with an endless coroutine. Its progress is a member, so
 * it outlasts a stopped routine: OnEnable sets it to zero, while StartCor leaves it as it is.
 */
#include "frontend/UIAnimation/PointLightAnimator.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

void PointLightAnimator::OnEnable() {
    progress_ = 0.0f;
    routine_ = StartRoutine(Fade());
}

void PointLightAnimator::OnDisable() {
    if (!routine_.IsNone()) StopRoutine(routine_);
}

void PointLightAnimator::StartCor() {
    // A second routine would advance the same progress and double the pulse's speed.
    if (!routine_.IsRunning()) routine_ = StartRoutine(Fade());
}

engine::Routine PointLightAnimator::Fade() {
    // The progress lives in the component, so a pulse started again carries on where the stopped one was.
    for (;;) {
        while (progress_ < 1.0f) {
            // At speed 0.2 a frame of 0.5 s adds 0.1. The last step may pass 1, so the curve can
            // be evaluated slightly beyond its end; the excess is dropped at the reset.
            progress_ += engine::Time::DeltaTime() * speed;
            if (engine::Light* light = spotLight.Get())
                light->intensity = intensityCurve.Evaluate(progress_) * maxIntensity;
            co_await engine::NextFrame();
        }
        progress_ = 0.0f;
    }
}

void PointLightAnimator::RegisterType() {
    auto t = engine::TypeRegistry::Register<PointLightAnimator, engine::Behaviour>(
        engine::detail::RegisteredName("PointLightAnimator"), "PointLightAnimator");
    TESS_FIELD(t, minIntensity);
    TESS_FIELD(t, maxIntensity);
    TESS_FIELD(t, speed);
    TESS_FIELD(t, intensityCurve);
    TESS_FIELD(t, spotLight);
    TESS_METHOD(t, StartCor);
}
