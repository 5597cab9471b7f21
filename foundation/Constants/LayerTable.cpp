#include "foundation/Constants/LayerTable.h"

namespace VeloranFPSRuntime::CoreModules {

std::string LayerTable::LayerToName(int layer) {
    for (const auto& [name, number] : kEntries)
        if (number == layer) return std::string(name);
    return {};
}

} // namespace VeloranFPSRuntime::CoreModules
