/*
 * Registers the decal mapping's reflected types so that its data can be stored by field name.
 * Registering DecalMapping also registers the two storage types it is built from.
 */
#include "weapons/Decals/DecalMapping.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

void PoolObjectStorage::RegisterType() {
    auto t = TESS_REGISTER_TYPE(PoolObjectStorage, ::engine::NoBase, VeloranFPSRuntime::WeaponModules);
    RegisterFields(t);
}

void DecalDictionary::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DecalDictionary, ::engine::NoBase, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

void DecalMapping::RegisterType() {
    // The element and dictionary types go first, because the mapping's own fields are made of
    // them.
    PoolObjectStorage::RegisterType();
    DecalDictionary::RegisterType();
    auto t = TESS_REGISTER_TYPE(DecalMapping, CoreModules::ScriptableMapping, VeloranFPSRuntime::WeaponModules);
    RegisterFields(t);
}

} // namespace VeloranFPSRuntime::WeaponModules
