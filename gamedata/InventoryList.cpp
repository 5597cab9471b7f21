/*
 * Registers InventoryList as a type derived from engine::DataAsset, which makes it depend on the
 * engine types being registered before it.
 */
#include "gamedata/InventoryList.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void InventoryList::RegisterType() {
    auto t = engine::TypeRegistry::Register<InventoryList>("InventoryList", "Quorvane.InventoryList",
                                                           engine::TypeRegistry::Of<engine::DataAsset>());
    TESS_FIELD(t, weapons);
}

} // namespace Quorvane
