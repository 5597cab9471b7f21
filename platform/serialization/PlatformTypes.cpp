/*
 * Registers the core types before DataAsset, so they are already in place for it.
 */
#include "platform/serialization/PlatformTypes.h"

#include "platform/core/CoreTypes.h"
#include "platform/serialization/DataAsset.h"

namespace engine {

void RegisterPlatformTypes() {
    RegisterCoreTypes();
    DataAsset::RegisterType();
}

} // namespace engine
