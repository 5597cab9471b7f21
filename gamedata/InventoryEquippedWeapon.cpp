/*
 * Registers InventoryEquippedWeapon on top of engine::DataAsset, with a single listed field; the
 * base has to be in the registry first.
 */
#include "gamedata/InventoryEquippedWeapon.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void InventoryEquippedWeapon::RegisterType() {
    auto t = engine::TypeRegistry::Register<InventoryEquippedWeapon>(
        "InventoryEquippedWeapon", "Quorvane.InventoryEquippedWeapon", engine::TypeRegistry::Of<engine::DataAsset>());
    TESS_FIELD(t, equippableItem);
}

} // namespace Quorvane
