/*
 * Registers the held item on top of InventoryItem, listing just the fields added here: the
 * first-person object, its placement and the two times.
 */
#include "weapons/Inventory/EquippableItem.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::InventoryModules {

void EquippableItem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(EquippableItem, InventoryItem, VeloranFPSRuntime::InventoryModules);
    TESS_FIELD(t, firstPersonObject);
    TESS_FIELD(t, firstPersonPosition);
    TESS_FIELD(t, firstPersonRotation);
    TESS_FIELD(t, selectTime);
    TESS_FIELD(t, hideTime);
}

} // namespace VeloranFPSRuntime::InventoryModules
