/*
 * Registers the item count as a record without a base, type before amount.
 */
#include "gamedata/records/Item.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void Item::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Item, engine::NoBase, Quorvane);
    TESS_FIELD(t, itemType);
    TESS_FIELD(t, amount);
}

} // namespace Quorvane
