#pragma once
// The project's named layers and their numbers. Code addresses layers by name; this table is where the names meet
// the numbers that objects, masks and the physics matrix use.

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace VeloranFPSRuntime::CoreModules {

class LayerTable {
public:
    LayerTable() = delete;

    /// The named layers in table order, each with its number (0 to 31).
    static constexpr std::array<std::pair<std::string_view, int>, 6> kEntries{{
        {"Player", 21},
        {"Weapon", 22},
        {"AI", 23},
        {"AI Friendly", 24},
        {"AI Enemy", 25},
        {"Remote Body", 26},
    }};

    /// The number of the layer named exactly `name` (case-sensitive), or -1 when the table has no such layer.
    static constexpr int NameToLayer(std::string_view name) {
        for (const auto& [entryName, number] : kEntries)
            if (entryName == name) return number;
        return -1;
    }
    /// The name of layer `layer`, or "" when the table names none.
    static std::string LayerToName(int layer);
};

} // namespace VeloranFPSRuntime::CoreModules
