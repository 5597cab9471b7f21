#pragma once
// Layer names every subsystem uses, and the masks and lists derived from them. The names are looked up in the
// project's layer table (LayerTable, from assets/layers.json), which holds them at 21 to 26.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace VeloranFPSRuntime::CoreModules {

class LNC {
public:
    LNC() = delete;

    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view Weapon = "Weapon";
    static constexpr std::string_view AI = "AI";
    static constexpr std::string_view AIFriendly = "AI Friendly";
    static constexpr std::string_view AIEnemy = "AI Enemy";
    static constexpr std::string_view RemoteBody = "Remote Body";

    /// A layer mask with every bit set except that of the layer named "Player" in the project's layer table.
    static std::int32_t IgnorePlayer();
    /// The six names in table order.
    static const std::array<std::string, 6>& AllLayers();
    /// "Player: 21" ... "Remote Body: 26": each name of the table order with the numbers 21 to 26.
    static const std::array<std::string, 6>& LayersWithIndex();
    /// "{0}: {1}" with the layer name in {0} and `index` in {1}.
    static std::string LayerIndex(int index, std::string_view layer);
};

} // namespace VeloranFPSRuntime::CoreModules
