#pragma once
// Tag names every subsystem uses.

#include <array>
#include <string>
#include <string_view>

namespace VeloranFPSRuntime::CoreModules {

class TNC {
public:
    TNC() = delete;

    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view Weapon = "Weapon";
    static constexpr std::string_view Camera = "FPCamera";
    static constexpr std::string_view CameraLayer = "FPWeaponLayer";
    static constexpr std::string_view AI = "Enemy";
    static constexpr std::string_view Terrain = "Terrain";

    /// The six tags in the order above.
    static const std::array<std::string, 6>& AllTags();
};

} // namespace VeloranFPSRuntime::CoreModules
