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
    TESS_REGISTER_ENUM(LocomotionType, Movement, Custom);
    TESS_REGISTER_TYPE(Controller, engine::Behaviour, VeloranFPSRuntime::SystemModules::ControllerModules);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
