/*
 * Registers the asset base of the items with its name, the one field listed at this level.
 */
#include "weapons/Inventory/BaseItem.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::InventoryModules {

void BaseItem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(BaseItem, engine::DataAsset, VeloranFPSRuntime::InventoryModules);
    TESS_FIELD(t, itemName);
}

} // namespace VeloranFPSRuntime::InventoryModules
