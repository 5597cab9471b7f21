/*
 * Works out how strongly a shake reaches the camera and in which direction it pushes. Strength
 * turns weighted distance into a 0..1 factor and shapes it with Power, while Direction works
 * separately from it. Both are computed from their arguments alone and keep no state.
 */
#include "player/CameraShake/Attenuator.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace VeloranFPSRuntime::SystemModules {

float Power::Evaluate(float value, Degree degree) {
    switch (degree) {
    case Degree::Linear:
        return value;
    case Degree::Quadratic:
        return value * value;
    case Degree::Cubic:
        return value * value * value;
    case Degree::Quadric:
        return value * value * value * value;
    }
    return value;
}

float Attenuator::Strength(const StrengthAttenuationSettings* settings, const engine::Vector3& sourcePosition,
                           const engine::Vector3& cameraPosition) {
    if (!settings) return 1.0f;
    // A multiplier of 0 takes that axis out of the distance altogether.
    const float d = engine::Vector3::Scale(cameraPosition - sourcePosition, settings->axesMultiplier).Magnitude();
    // A zero falloff scale is a hard edge at the clipping distance rather than a division by zero.
    const float t = settings->falloffScale > 0.0f
                        ? engine::Mathf::Clamp01(1.0f - (d - settings->clippingDistance) / settings->falloffScale)
                        : (d <= settings->clippingDistance ? 1.0f : 0.0f);
    return Power::Evaluate(t, settings->falloffDegree);
}

Displacement Attenuator::Direction(const engine::Vector3& sourcePosition, const engine::Vector3& cameraPosition,
                                   const engine::Quaternion& cameraRotation) {
    // The inverse rotation brings the world direction into the camera's own axes.
    const engine::Vector3 r = cameraRotation.Inverse() * (cameraPosition - sourcePosition).Normalized();
    return {r, {r.z, r.x, r.x}};
}

void Attenuator::StrengthAttenuationSettings::RegisterType() {
    TESS_REGISTER_ENUM(Degree, Linear, Quadratic, Cubic, Quadric);
    auto t =
        TESS_REGISTER_TYPE(StrengthAttenuationSettings, ::engine::NoBase, VeloranFPSRuntime::SystemModules::Attenuator);
    TESS_FIELD(t, clippingDistance);
    TESS_FIELD(t, falloffScale);
    TESS_FIELD(t, falloffDegree);
    TESS_FIELD(t, axesMultiplier);
}

} // namespace VeloranFPSRuntime::SystemModules
