#include "foundation/ValueTypes/CustomDatas.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

void CustomDatas::RegisterType() {
    CustomValue::RegisterType();
    auto t = engine::TypeRegistry::Register<CustomDatas>("CustomDatas",
                                                         "VeloranFPSRuntime.CoreModules.ValueTypes.CustomDatas");
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
