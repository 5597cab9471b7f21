#pragma once
// The project's named layers and their numbers. Code addresses layers by name; this table is where the names meet
// the numbers that objects, masks and the physics matrix use. It reads the project's layer table
// (engine::LayerNames, loaded from assets/layers.json at start-up).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace VeloranFPSRuntime::CoreModules {

class LayerTable {
public:
    LayerTable() = delete;

    /// The number of the layer named exactly `name` (case-sensitive), or -1 when the table has no such layer.
    static int NameToLayer(std::string_view name);
    /// The name of layer `layer`, or "" when the table names none.
    static std::string LayerToName(int layer);
    /// The mask of the named layers (names the table lacks add nothing).
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

} // namespace VeloranFPSRuntime::CoreModules
