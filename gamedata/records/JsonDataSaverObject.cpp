/*
 * Registers the statistics record as a plain value without a base: the four counters first, then
 * the two flags.
 */
#include "gamedata/records/JsonDataSaverObject.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void JsonDataSaverObject::RegisterType() {
    auto t = TESS_REGISTER_TYPE(JsonDataSaverObject, engine::NoBase, Quorvane);
    TESS_FIELD(t, totalKills);
    TESS_FIELD(t, totalDeaths);
    TESS_FIELD(t, totalHeadShots);
    TESS_FIELD(t, totalWins);
    TESS_FIELD(t, IsWelcomeRewardShown);
    TESS_FIELD(t, iSAutoFireEnabled);
}

} // namespace Quorvane
