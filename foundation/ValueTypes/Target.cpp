#include "foundation/ValueTypes/Target.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

void RegisterTargetEnum() {
    engine::TypeRegistry::RegisterEnum<Target>("Target", {{"Self", Target::Self}, {"Other", Target::Other}});
}

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
