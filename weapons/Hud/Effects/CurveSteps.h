#pragma once
// The per-frame curve walk the UI effects share: t runs from 0 at 1 / duration per second, and each frame hands the
// curve's value at t to a step; the walk ends after the step that reaches t = 1. A duration of 0 or less finishes
// in one step.

#include "platform/core/Routine.h"
#include "platform/math/AnimationCurve.h"

#include <functional>

namespace VeloranFPSRuntime::UIModules {

/// One frame's value of the walk: t advanced by the frame, then the curve at t.
struct CurveStep {
    float t = 0.0f;
    float value = 0.0f;
};

engine::Routine CurveSteps(float duration, engine::AnimationCurve curve, std::function<void(const CurveStep&)> step);

} // namespace VeloranFPSRuntime::UIModules
