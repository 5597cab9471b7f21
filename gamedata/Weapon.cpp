/*
 * Registers Weapon as a data asset with six listed fields. The engine::DataAsset base is looked up
 * during the call, so it has to be registered before.
 */
#include "gamedata/Weapon.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void Weapon::RegisterType() {
    auto t = engine::TypeRegistry::Register<Weapon>("Weapon", "Quorvane.Weapon",
                                                    engine::TypeRegistry::Of<engine::DataAsset>());
    TESS_FIELD(t, WeaponItem);
    TESS_FIELD(t, WeaponState);
    TESS_FIELD(t, PurchaseType);
    TESS_FIELD(t, Amount);
    TESS_FIELD(t, SuccessAmount);
    TESS_FIELD(t, MenuModelNumber);
}

} // namespace Quorvane
