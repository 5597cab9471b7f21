/*
 * Registers Currency as a type without a base, under a short and a qualified name.
 */
#include "gamedata/Currency.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void Currency::RegisterType() {
    auto t = engine::TypeRegistry::Register<Currency>("Currency", "Quorvane.Currency");
    TESS_FIELD(t, CurrencyType);
    TESS_FIELD(t, Points);
}

} // namespace Quorvane
