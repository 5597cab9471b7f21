/*
 * Passes each lookup straight to the engine's layer names and keeps no copy, so answers follow
 * what that table holds at the call.
 */
#include "foundation/Constants/LayerTable.h"

#include "platform/core/LayerNames.h"

namespace VeloranFPSRuntime::CoreModules {

int LayerTable::NameToLayer(std::string_view name) {
    return engine::LayerNames::NameToLayer(name);
}

std::string LayerTable::LayerToName(int layer) {
    return engine::LayerNames::LayerToName(layer);
}

std::uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) {
    return engine::LayerNames::GetMask(names);
}

} // namespace VeloranFPSRuntime::CoreModules
