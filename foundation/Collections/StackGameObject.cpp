/*
 * Registers the stack of scene objects as a record without a base, then lets the inherited
 * RegisterFields add its stored list.
 */
#include "foundation/Collections/StackGameObject.h"

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

void StackGameObject::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(StackGameObject, engine::NoBase, VeloranFPSRuntime::CoreModules::Serialization::Collections);
    RegisterFields(t);
}

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections
