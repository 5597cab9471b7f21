/*
 * Does the arithmetic on paired position and angle offsets that the shakes use to build and blend
 * their waypoints. The two halves never mix: each operation treats them as separate vectors.
 */
#include "player/CameraShake/Displacement.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

namespace VeloranFPSRuntime::SystemModules {

namespace {
// An offset that is masked to zero on every axis has no direction; dividing by its length would
// spread NaN into the camera pose.
engine::Vector3 UnitOrZero(const engine::Vector3& v) {
    const float length = v.Magnitude();
    return length > 0.0f ? v / length : engine::Vector3::Zero();
}
} // namespace

Displacement Displacement::Scale(const Displacement& a, const Displacement& b) {
    return {engine::Vector3::Scale(a.position, b.position), engine::Vector3::Scale(a.eulerAngles, b.eulerAngles)};
}

Displacement Displacement::Lerp(const Displacement& a, const Displacement& b, float t) {
    // A curve value above 1 is cut to 1, so a blend cannot overshoot its target waypoint.
    t = engine::Mathf::Clamp01(t);
    return a + (b + -a) * t;
}

Displacement Displacement::InsideUnitSpheres() {
    const engine::Vector3 position = engine::Random::InsideUnitSphere();
    return {position, engine::Random::InsideUnitSphere()};
}

Displacement Displacement::ScaledBy(float posScale, float rotScale) const {
    return {position * posScale, eulerAngles * rotScale};
}

// Position zero with angles (0, 3, 4) gives position zero with angles (0, 0.6, 0.8).
Displacement Displacement::Normalized() const {
    return {UnitOrZero(position), UnitOrZero(eulerAngles)};
}

void Displacement::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Displacement, ::engine::NoBase, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, position);
    TESS_FIELD(t, eulerAngles);
}

} // namespace VeloranFPSRuntime::SystemModules
