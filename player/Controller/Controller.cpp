#include "player/Controller/Controller.h"

#include "player/Camera/CameraControl.h"

#include "platform/core/TypeRegistry.h"

#include <typeindex>

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

void Controller::Awake() {
    if (CameraControl* camera = GetCameraControl()) camera->Initialize(*this);
}

void Controller::Update() {
    if (CameraControl* camera = GetCameraControl()) camera->Internal_Update();
}

GameContract::ControllerReadout Controller::GetControllerReadout() const {
    return {.speed = GetSpeed(),
            .input = GetMovementInput(),
            .velocity = GetVelocity(),
            .state = StateName(GetState()),
            .grounded = IsGrounded(),
            .moving = IsMoving(),
            .crouched = IsCrouched()};
}

std::string Controller::StateName(ControllerState state) {
    const auto bits = static_cast<std::int64_t>(state);
    const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(typeid(ControllerState));
    if (!info) return std::to_string(bits);
    if (const std::string* name = info->NameOf(bits)) return *name;
    std::string names;
    for (const auto& [name, value] : info->values) {
        if (value <= 0 || (bits & value) != value) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names.empty() ? std::to_string(bits) : names;
}

void Controller::RegisterType() {
    RegisterControllerEnums();
    TESS_REGISTER_ENUM(LocomotionType, Movement, Custom);
    TESS_REGISTER_TYPE(Controller, engine::Behaviour, VeloranFPSRuntime::SystemModules::ControllerModules);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
