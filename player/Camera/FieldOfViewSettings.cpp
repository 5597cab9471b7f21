/*
 * Constructs the settings of a field-of-view change, keeping the duration usable as a divisor, and
 * registers their fields.
 */
#include "player/Camera/FieldOfViewSettings.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::SystemModules {

FieldOfViewSettings::FieldOfViewSettings(float fov, engine::AnimationCurve c)
    : fieldOfView(fov), duration(0.25f), curve(std::move(c)) {}

// The floor applies at construction alone; SetDuration and direct writes to the field store their
// value unchanged.
FieldOfViewSettings::FieldOfViewSettings(float fov, float d, engine::AnimationCurve c)
    : fieldOfView(fov), duration(d > 0.0f ? d : 0.01f), curve(std::move(c)) {}

void FieldOfViewSettings::RegisterType() {
    auto t = TESS_REGISTER_TYPE(FieldOfViewSettings, ::engine::NoBase, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, fieldOfView);
    TESS_FIELD(t, duration);
    TESS_FIELD(t, curve);
}

} // namespace VeloranFPSRuntime::SystemModules
