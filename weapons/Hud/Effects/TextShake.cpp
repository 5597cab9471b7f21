/*
 * Pulses an element's scale around the size recorded in Awake. AnimateText starts the curve walk,
 * and the curve's value serves twice in each step: as the multiple of the original scale to aim
 * for and, clamped, as how far to move there.
 */
#include "weapons/Hud/Effects/TextShake.h"

#include "weapons/Hud/Effects/CurveSteps.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace VeloranFPSRuntime::UIModules {

void TextShake::Awake() {
    originalScale = GetTransform().GetLocalScale();
}

void TextShake::AnimateText() {
    shakeCoroutine.Start(
        [this] {
            return CurveSteps(duration, curve, [this](const CurveStep& s) {
                engine::Transform& tr = GetTransform();
                const engine::Vector3 current = tr.GetLocalScale();
                const engine::Vector3 goal = originalScale * s.value;
                // From a scale of 1, curve values 0.5, 1.2 and 1 give 0.75, 1.2 and 1: values
                // above 1 overshoot at once, and a last value of 1 restores the original scale.
                const float f = std::clamp(s.value, 0.0f, 1.0f);
                tr.SetLocalScale({current.x + (goal.x - current.x) * f, current.y + (goal.y - current.y) * f, 0.0f});
            });
        },
        true);
}

void TextShake::RegisterType() {
    auto t = TESS_REGISTER_TYPE(TextShake, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, duration);
    TESS_FIELD(t, curve);
    TESS_METHOD(t, AnimateText);
}

} // namespace VeloranFPSRuntime::UIModules
