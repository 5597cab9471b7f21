/*
 * Ties a player controller to its camera control and turns its current condition into a readout.
 * Awake hands the controller to the camera control and Update then drives that control each frame,
 * so a derived class that overrides either has to call the version here for its camera to run. The
 * readout is filled through the virtual getters, with the state flags turned into text by
 * StateName.
 */
#include "player/Controller/Controller.h"

#include "player/Camera/CameraControl.h"

#include "platform/core/TypeRegistry.h"

#include <string>
#include <utility>

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

void Controller::Awake() {
    // A controller without a camera control is allowed: both steps then do nothing.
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

// Two passes: an exact match wins, so 0 gives "Disabled" and -1 gives "All"; otherwise the names
// of the set flags are joined in table order. 66 is 64 + 2 and gives "Walking, Crouched".
std::string Controller::StateName(ControllerState state) {
    // Files give the state as a number (it is a flag set), so its names are not registered: they are listed here.
    static constexpr std::pair<ControllerState, const char*> kNames[] = {{ControllerState::Disabled, "Disabled"},
                                                                         {ControllerState::Idle, "Idle"},
                                                                         {ControllerState::Walking, "Walking"},
                                                                         {ControllerState::Running, "Running"},
                                                                         {ControllerState::Sprinting, "Sprinting"},
                                                                         {ControllerState::Jumped, "Jumped"},
                                                                         {ControllerState::InAir, "InAir"},
                                                                         {ControllerState::Crouched, "Crouched"},
                                                                         {ControllerState::Climbing, "Climbing"},
                                                                         {ControllerState::Zooming, "Zooming"},
                                                                         {ControllerState::All, "All"}};
    for (const auto& [value, name] : kNames)
        if (value == state) return name;
    const auto bits = static_cast<std::int32_t>(state);
    std::string names;
    for (const auto& [value, name] : kNames) {
        const auto flag = static_cast<std::int32_t>(value);
        // Skips Disabled (0), which would match any value, and All (-1), which is not a single
        // flag.
        if (flag <= 0 || (bits & flag) != flag) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    // The number is the fallback when only unlisted bits are set: 512 gives "512".
    return names.empty() ? std::to_string(bits) : names;
}

void Controller::RegisterType() {
    RegisterControllerEnums();
    TESS_REGISTER_ENUM(LocomotionType, Movement, Custom);
    TESS_REGISTER_TYPE(Controller, engine::Behaviour, VeloranFPSRuntime::SystemModules::ControllerModules);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
