#pragma once
// One field-of-view change: the target angle, how long the change takes and the curve it follows.

#include "platform/math/AnimationCurve.h"

namespace VeloranFPSRuntime::SystemModules {

class FieldOfViewSettings {
public:
    /// Degrees.
    float fieldOfView = 60.0f;
    /// Seconds, above 0.
    float duration = 0.25f;
    /// Over 0..1; linear (0, 0)-(1, 1) by default.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    FieldOfViewSettings() = default;
    /// Duration 0.25 s.
    FieldOfViewSettings(float fieldOfView, engine::AnimationCurve curve);
    /// A duration of 0 or less is stored as 0.01 s.
    FieldOfViewSettings(float fieldOfView, float duration, engine::AnimationCurve curve);

    float EvaluateCurve(float time) const { return curve.Evaluate(time); }
    float GetFieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float value) { fieldOfView = value; }
    float GetDuration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    const engine::AnimationCurve& GetCurve() const { return curve; }
    void SetCurve(engine::AnimationCurve value) { curve = std::move(value); }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::SystemModules
