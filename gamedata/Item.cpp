/*
 * Registers Item as a plain record: no base is named, only its fields.
 */
#include "gamedata/Item.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void Item::RegisterType() {
    auto t = engine::TypeRegistry::Register<Item>("Item", "Quorvane.Item");
    TESS_FIELD(t, itemType);
    TESS_FIELD(t, amount);
}

} // namespace Quorvane
