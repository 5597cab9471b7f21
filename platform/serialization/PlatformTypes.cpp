#include "platform/serialization/PlatformTypes.h"

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/serialization/DataAsset.h"

namespace engine {

void RegisterPlatformTypes() {
    TypeRegistry::Register<Component>("Component", "engine.Component");
    TypeRegistry::Register<Behaviour>("Behaviour", "engine.Behaviour", TypeRegistry::Of<Component>());
    TypeRegistry::Register<DataAsset>("DataAsset", "engine.DataAsset");
}

} // namespace engine
