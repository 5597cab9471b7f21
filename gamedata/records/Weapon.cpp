/*
 * Registers the catalogue weapon as a data asset; the field lines follow the file's order, so
 * moving one changes that order.
 */
#include "gamedata/records/Weapon.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void Weapon::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Weapon, engine::DataAsset, Quorvane);
    TESS_FIELD(t, WeaponItem);
    TESS_FIELD(t, WeaponState);
    TESS_FIELD(t, PurchaseType);
    TESS_FIELD(t, Amount);
    TESS_FIELD(t, SuccessAmount);
    TESS_FIELD(t, MenuModelNumber);
}

} // namespace Quorvane
