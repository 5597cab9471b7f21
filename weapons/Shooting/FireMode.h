#pragma once
// The fire modes of a gun: a flag set, so that `WeaponShootingSystem::fireMode` can hold the modes a gun allows.

#include <cstdint>
#include <optional>
#include <string_view>

namespace VeloranFPSRuntime::WeaponModules {

enum class FireMode : std::int32_t {
    Mute = 0,   ///< no routine runs; the gun does not fire
    Single = 1, ///< one shot per trigger press
    Queue = 2,  ///< a burst of queueCount shots per trigger press
    Free = 4,   ///< shots for as long as the trigger is held
    All = -1,   ///< every mode
};

constexpr FireMode operator|(FireMode a, FireMode b) {
    return static_cast<FireMode>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
/// True when the set `modes` holds `mode`.
constexpr bool HasFireMode(FireMode modes, FireMode mode) {
    return (static_cast<std::int32_t>(modes) & static_cast<std::int32_t>(mode)) == static_cast<std::int32_t>(mode);
}
/// The mode of an exact, case-sensitive name ("Mute", "Single", "Queue", "Free", "All"); none otherwise.
std::optional<FireMode> ParseFireMode(std::string_view name);
void RegisterFireModeEnum();

} // namespace VeloranFPSRuntime::WeaponModules
