#include "foundation/Collections/StackGameObject.h"

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

void StackGameObject::RegisterType() {
    auto t = engine::TypeRegistry::Register<StackGameObject>(
        "StackGameObject", "VeloranFPSRuntime.CoreModules.Serialization.Collections.StackGameObject");
    RegisterFields(t);
}

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections
