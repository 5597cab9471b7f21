#include "player/Controller/Controller.h"

#include "player/Camera/CameraControl.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

void Controller::Awake() {
    if (CameraControl* camera = GetCameraControl()) camera->Initialize(*this);
}

void Controller::Update() {
    if (CameraControl* camera = GetCameraControl()) camera->Internal_Update();
}

void Controller::RegisterType() {
    RegisterControllerEnums();
    engine::TypeRegistry::RegisterEnum<LocomotionType>(
        "LocomotionType", {{"Movement", LocomotionType::Movement}, {"Custom", LocomotionType::Custom}});
    engine::TypeRegistry::Register<Controller>("Controller",
                                               "VeloranFPSRuntime.SystemModules.ControllerModules.Controller",
                                               engine::TypeRegistry::Of<engine::Behaviour>());
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
