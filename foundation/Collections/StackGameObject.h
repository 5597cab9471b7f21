#pragma once
// A stack of references to scene objects, storable in scene data.

#include "foundation/Collections/SerializableStack.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

class StackGameObject : public SerializableStack<engine::Handle<engine::GameObject>> {
public:
    using SerializableStack::SerializableStack;

    /// Registers the record and its stored list `values`.
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections
