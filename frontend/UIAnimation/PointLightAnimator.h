#pragma once
// A pulsing light: its intensity follows a designer curve over one cycle of 1 / speed seconds, over and over.
// Switching the component off pauses the pulse; StartCor resumes it where it stopped.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/math/AnimationCurve.h"
#include "platform/render/Light.h"

class PointLightAnimator : public engine::Behaviour {
public:
    float minIntensity = 1.0f;               ///< not used
    float maxIntensity = 1.0f;               ///< the curve's value is multiplied by this
    float speed = 0.2f;                      ///< cycles per second
    engine::AnimationCurve intensityCurve;   ///< intensity over the cycle's progress 0 to 1
    engine::Handle<engine::Light> spotLight; ///< the light

    /// Starts a new pulse from the cycle's beginning.
    void OnEnable() override;
    /// Stops the pulse, keeping its place in the cycle.
    void OnDisable() override;

    /// Resumes the stored pulse where it was stopped.
    void StartCor();

    /// Progress through the current cycle, 0 to 1.
    float CycleProgress() const { return progress_; }
    /// The running pulse (none before the first start).
    engine::RoutineHandle FadeRoutine() const { return routine_; }

    static void RegisterType();

private:
    engine::Routine Fade();

    engine::RoutineHandle routine_;
    float progress_ = 0.0f;
};
