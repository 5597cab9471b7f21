#include "player/Effects/CameraEffect.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

void CameraEffect::RegisterType() {
    engine::TypeRegistry::Register<CameraEffect>("CameraEffect",
                                                 "VeloranFPSRuntime.SystemModules.ControllerModules.CameraEffect");
}

void CameraHingeEffect::RegisterType() {
    auto t = engine::TypeRegistry::Register<CameraHingeEffect>(
        "CameraHingeEffect", "VeloranFPSRuntime.SystemModules.ControllerModules.CameraHingeEffect",
        engine::TypeRegistry::Of<CameraEffect>());
    TESS_FIELD(t, hinge);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
