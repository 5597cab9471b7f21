/*
 * Registers the two base types of the camera effects, so that concrete effects can name them as
 * their base; the hinge is the one field exposed, and CameraEffect itself adds none.
 */
#include "player/Effects/CameraEffect.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

void CameraEffect::RegisterType() {
    TESS_REGISTER_TYPE(CameraEffect, ::engine::NoBase, VeloranFPSRuntime::SystemModules::ControllerModules);
}

void CameraHingeEffect::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CameraHingeEffect, CameraEffect, VeloranFPSRuntime::SystemModules::ControllerModules);
    TESS_FIELD(t, hinge);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
