#include "foundation/Collections/ScriptableMapping.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::CoreModules {

void ScriptableMapping::RegisterType() {
    engine::TypeRegistry::Register<ScriptableMapping>("ScriptableMapping",
                                                      "VeloranFPSRuntime.CoreModules.ScriptableMapping",
                                                      engine::TypeRegistry::Of<engine::DataAsset>());
}

} // namespace VeloranFPSRuntime::CoreModules
