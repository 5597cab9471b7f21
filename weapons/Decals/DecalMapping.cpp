#include "weapons/Decals/DecalMapping.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

void PoolObjectStorage::RegisterType() {
    auto t = engine::TypeRegistry::Register<PoolObjectStorage>("PoolObjectStorage",
                                                               "VeloranFPSRuntime.WeaponModules.PoolObjectStorage");
    RegisterFields(t);
}

void DecalDictionary::RegisterType() {
    auto t = engine::TypeRegistry::Register<DecalDictionary>("DecalDictionary",
                                                             "VeloranFPSRuntime.WeaponModules.DecalDictionary");
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

void DecalMapping::RegisterType() {
    PoolObjectStorage::RegisterType();
    DecalDictionary::RegisterType();
    auto t =
        engine::TypeRegistry::Register<DecalMapping>("DecalMapping", "VeloranFPSRuntime.WeaponModules.DecalMapping",
                                                     engine::TypeRegistry::Of<CoreModules::ScriptableMapping>());
    RegisterFields(t);
}

} // namespace VeloranFPSRuntime::WeaponModules
