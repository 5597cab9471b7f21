#pragma once
// The value sets of the player controllers: the state flags other components key tables on, how a held input is
// handled, in which input directions sprinting may speed up, and which speed ladder a controller starts from.

#include <cstdint>

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

/// What a controller is doing; several flags are set at once.
enum class ControllerState : std::int32_t {
    Disabled = 0, ///< never set by the controllers; a key value for tables
    Idle = 1,
    Walking = 2,
    Running = 4,
    Sprinting = 8,
    Jumped = 16,
    InAir = 32,
    Crouched = 64,
    Climbing = 128, ///< never set by the controllers; a key value for tables
    Zooming = 256,
    All = -1,
};
constexpr ControllerState operator|(ControllerState a, ControllerState b) {
    return static_cast<ControllerState>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr ControllerState operator&(ControllerState a, ControllerState b) {
    return static_cast<ControllerState>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr ControllerState operator~(ControllerState a) {
    return static_cast<ControllerState>(~static_cast<std::int32_t>(a));
}

/// How a held input is read: a press toggles, or the effect lasts while held.
enum class InputHandleType : std::int32_t { Trigger = 0, Hold = 1 };

/// The input directions in which sprinting may speed up (a flag set).
enum class AccelerationDirection : std::int32_t { Disabled = 0, Forward = 1, Side = 2, Backword = 4, All = -1 };

/// The base speed ladder: walk (sprint boosts to the run speed) or run (sprint boosts to the sprint speed).
enum class MovementType : std::int32_t { Walk = 0, Run = 1 };

/// Whether sprinting may speed up for the normalised input (x sideways, y forward) under `direction`.
bool AccelerationAllowed(AccelerationDirection direction, float x, float y);

/// Registers the names of InputHandleType and MovementType for files (the flag sets are read as numbers).
void RegisterControllerEnums();

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
