/*
 * Registers the weapon list asset with the type registry under its own class name.
 */
#include "frontend/Store/WeaponSelctor.h"

#include "platform/core/TypeRegistry.h"

void WeaponSelctor::RegisterType() {
    auto t = engine::TypeRegistry::Register<WeaponSelctor, engine::DataAsset>(
        engine::detail::RegisteredName("WeaponSelctor"), "WeaponSelctor");
    TESS_FIELD(t, allWeapons);
}
