/*
 * Registers the dictionary's record with its two stored arrays, after CustomValue, the element
 * type of the values array.
 */
#include "foundation/ValueTypes/CustomDatas.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

void CustomDatas::RegisterType() {
    CustomValue::RegisterType();
    auto t = TESS_REGISTER_TYPE(CustomDatas, engine::NoBase, VeloranFPSRuntime::CoreModules::ValueTypes);
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
