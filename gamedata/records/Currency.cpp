/*
 * Registers the two members of a currency entry in the order the file stores them.
 */
#include "gamedata/records/Currency.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void Currency::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Currency, engine::NoBase, Quorvane);
    TESS_FIELD(t, CurrencyType);
    TESS_FIELD(t, Points);
}

} // namespace Quorvane
