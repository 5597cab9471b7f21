/*
 * Registers the mapping base as a data asset without fields; concrete mappings add their stored
 * `mappingValues` or `mapping`.
 */
#include "foundation/Collections/ScriptableMapping.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::CoreModules {

void ScriptableMapping::RegisterType() {
    TESS_REGISTER_TYPE(ScriptableMapping, engine::DataAsset, VeloranFPSRuntime::CoreModules);
}

} // namespace VeloranFPSRuntime::CoreModules
