/*
 * Registers the component that links a first-person object to its item, with that link as its only
 * listed field.
 */
#include "weapons/Inventory/EquippableObjectIdentifier.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::InventoryModules {

void EquippableObjectIdentifier::RegisterType() {
    auto t = TESS_REGISTER_TYPE(EquippableObjectIdentifier, engine::Behaviour, VeloranFPSRuntime::InventoryModules);
    TESS_FIELD(t, item);
}

} // namespace VeloranFPSRuntime::InventoryModules
