/*
 * Turns mode names into FireMode values and registers the enum with the engine.
 */
#include "weapons/Shooting/FireMode.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

std::optional<FireMode> ParseFireMode(std::string_view name) {
    if (name == "Mute") return FireMode::Mute;
    if (name == "Single") return FireMode::Single;
    if (name == "Queue") return FireMode::Queue;
    if (name == "Free") return FireMode::Free;
    // All is -1, with every bit set, so HasFireMode finds Single, Queue and Free in it.
    if (name == "All") return FireMode::All;
    return std::nullopt;
}

void RegisterFireModeEnum() {
    TESS_REGISTER_ENUM(FireMode, Mute, Single, Queue, Free, All);
}

} // namespace VeloranFPSRuntime::WeaponModules
