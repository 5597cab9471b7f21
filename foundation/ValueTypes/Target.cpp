/*
 * Makes both Target values known to the type registry under their names.
 */
#include "foundation/ValueTypes/Target.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

void RegisterTargetEnum() {
    TESS_REGISTER_ENUM(Target, Self, Other);
}

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
