/*
 * Registers the catalogue with its weapon list alone, leaving both run-time members unknown to the
 * registry.
 */
#include "gamedata/records/InventoryList.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void InventoryList::RegisterType() {
    auto t = TESS_REGISTER_TYPE(InventoryList, engine::DataAsset, Quorvane);
    TESS_FIELD(t, weapons);
}

} // namespace Quorvane
