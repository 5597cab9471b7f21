/*
 * Makes the equipped-weapon asset and its one item reference known to the type registry.
 */
#include "gamedata/records/InventoryEquippedWeapon.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void InventoryEquippedWeapon::RegisterType() {
    auto t = TESS_REGISTER_TYPE(InventoryEquippedWeapon, engine::DataAsset, Quorvane);
    TESS_FIELD(t, equippableItem);
}

} // namespace Quorvane
